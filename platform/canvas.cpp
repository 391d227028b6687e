#include "platform/canvas.h"

#include "platform/boldoverhang.h"
#include "platform/familyweight.h"
#include "platform/fontlist.h"
#include "platform/preparedglyphrun.h"
#include "platform/textadvances.h"
#include "platform/textcodec.h"
#include "platform/textdecoration.h"
#include "platform/verticaltext.h"

#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

QColor toQColor(ColorValue value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

ColorValue fromQColor(const QColor& color)
{
    return ColorValue(color.red()) | (ColorValue(color.green()) << 8) | (ColorValue(color.blue()) << 16);
}

Canvas::Canvas(int dpiX, int dpiY)
    : m_dpiX(dpiX)
    , m_dpiY(dpiY)
{ }

Canvas::~Canvas() = default;

void Canvas::setPainter(QPainter* painter)
{
    m_painter = painter;
}

void Canvas::setResolution(int dpiX, int dpiY)
{
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    fontChanged();
}

void Canvas::setFont(const CanvasFont& font)
{
    m_font = font;
    fontChanged();
}

void Canvas::setFontName(const QString& name)
{
    m_font.name = name;
    fontChanged();
}

void Canvas::setFontStyle(FontStyles style)
{
    m_font.style = style;
    fontChanged();
}

void Canvas::setFontColor(ColorValue color)
{
    m_font.color = color;
}

void Canvas::setFontHeight(int height)
{
    m_font.height = height;
    fontChanged();
}

void Canvas::setFontSize(int points)
{
    // MulDiv rounding: halves away from zero.
    const double em = std::round(double(points) * m_dpiY / 72.0);
    m_font.height = -int(em);
    fontChanged();
}

int Canvas::fontSize() const
{
    if (m_dpiY < 1)
        return 0;
    return int(std::round(emPixels() * 72.0 / m_dpiY));
}

namespace {

QFont unsizedFont(const CanvasFont& font)
{
    QFont f;
    QString family = font.name;
    if (family.startsWith(QLatin1Char('@')))
        family.remove(0, 1);
    f.setFamily(installedFamily(family));
    f.setBold(font.style.testFlag(FontStyle::Bold));
    if (!f.bold()) {
        if (const int weight = familyWeight(family))
            f.setWeight(QFont::Weight(weight));
    }
    f.setItalic(font.style.testFlag(FontStyle::Italic));
    f.setUnderline(font.style.testFlag(FontStyle::Underline));
    f.setStrikeOut(font.style.testFlag(FontStyle::StrikeOut));
    // Unhinted outlines: advances and extents are then linear in the size.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    // Text widths are sums of advances, as the printer driver reports them.
    f.setKerning(false);
    return f;
}

// (ascent + descent) / em of a face, measured once per face and style at a
// size large enough for the fixed-point metrics to be exact to 1e-5.
double cellToEmRatio(const CanvasFont& font)
{
    static QHash<QString, double> cache;
    QFont f = unsizedFont(font);
    const QString key
        = f.family() + QLatin1Char('\n') + QString::number(f.bold()) + QString::number(f.italic());
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    constexpr int referencePixels = 2048;
    f.setPixelSize(referencePixels);
    const QFontMetricsF fm(f);
    double ratio = (fm.ascent() + fm.descent()) / referencePixels;
    if (!(ratio > 0))
        ratio = 1.0;
    cache.insert(key, ratio);
    return ratio;
}

// Qt puts a tab at the next stop of a fixed number of device pixels, so the
// same line would be wider on the small preview than on the printer's page,
// where it is measured. A tab is therefore set as one space, on every surface.
// A byte kept from a file that is no character shows as the replacement mark.
QString withoutTabs(const QString& text)
{
    const bool kept = std::any_of(text.begin(), text.end(), TextCodec::isKeptByte);
    if (!kept && !text.contains(QLatin1Char('\t')))
        return text;
    QString spaced = text;
    spaced.replace(QLatin1Char('\t'), QLatin1Char(' '));
    for (QChar& c : spaced) {
        if (TextCodec::isKeptByte(c))
            c = QChar::ReplacementCharacter;
    }
    return spaced;
}

// One line of text as Qt's text drawing shapes it: its glyph runs (one per
// face) with the cell's top at y = 0.
struct ShapedLine
{
    QList<QGlyphRun> runs;
};

ShapedLine shapeLine(const QString& text, const QFont& font, qreal ascent)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedLine shaped;
    const QPointF top(0, ascent - line.ascent());
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p += top;
        run.setPositions(positions);
        shaped.runs.append(run);
    }
    return shaped;
}

} // namespace

// Everything drawing and measuring take from the current font.
struct Canvas::FontState
{
    FontKey key;
    double em = 0;
    QFont font;
    // The font without underline and strike-out, whose lines are drawn apart.
    QFont plainFont;
    double scale = 1;
    bool vertical = false;
    std::optional<QFontMetricsF> metrics;
    // The cell's ascent and height in the font's pixels, the same for every
    // text: asked of the metrics each time they cost as much as measuring a
    // line.
    qreal ascent = 0;
    qreal cellHeight = 0;
    // The last text set for drawing as glyph runs whose cell top is at y = 0.
    QString text;
    QList<PreparedGlyphRun> runs;
    bool textSet = false;
    // The advance of the last text drawn with lines; below 0 before the first.
    QString measuredText;
    qreal width = -1;
    // The advances, in vertical pixels, of the texts measured in this font: a
    // layout measures every line at 100 points and at its size, and then
    // again for the frame, the drawing and the report.
    QHash<QString, double> widths;
    // Its texts' advances from one shaping each.
    std::shared_ptr<TextAdvances::Face> advances;
    // What a synthetic bold adds to the last text measured or drawn.
    QString overhangText;
    std::optional<BoldOverhang> overhang;
};

namespace {

// Fonts and widths a canvas keeps at most; beyond, it starts afresh.
constexpr qsizetype KeptFonts = 64;
constexpr qsizetype KeptWidths = 4096;

// The text cell's transform at (x, y): scaled across and down, and moved on by
// a bold's overhang before the line's start so it is drawn inside its box.
QTransform textCell(const QTransform& base, int x, int y, double across, double down, double overhangLeft)
{
    QTransform cell = base;
    cell.translate(x, y);
    if (across != 1.0 || down != 1.0)
        cell.scale(across, down);
    if (overhangLeft > 0)
        cell.translate(overhangLeft, 0);
    return cell;
}

} // namespace

void Canvas::fontChanged()
{
    m_fontState.reset();
}

const Canvas::FontState& Canvas::fontState() const
{
    if (m_fontState)
        return *m_fontState;
    // The line fitting goes to and fro between 100 points and each line's
    // size: the fonts met before are kept, the last two looked at first.
    const FontKey key{m_font.name, m_font.style.toInt(), m_font.height};
    for (const std::shared_ptr<FontState>& recent : m_recentFonts) {
        if (recent && recent->key == key) {
            m_fontState = recent;
            return *m_fontState;
        }
    }
    m_recentFonts[1] = std::move(m_recentFonts[0]);
    if (const auto known = m_knownFonts.constFind(key); known != m_knownFonts.constEnd()) {
        m_fontState = *known;
        m_recentFonts[0] = m_fontState;
        return *m_fontState;
    }
    if (m_knownFonts.size() >= KeptFonts)
        m_knownFonts.clear();
    auto state = std::make_shared<FontState>();
    state->em = emPixels();
    state->font = unsizedFont(m_font);
    const long pixels = std::max(1L, std::lround(state->em));
    state->font.setPixelSize(int(pixels));
    state->plainFont = state->font;
    state->plainFont.setUnderline(false);
    state->plainFont.setStrikeOut(false);
    state->scale = state->em / double(pixels);
    state->vertical = isVerticalFace(m_font.name);
    state->metrics.emplace(state->font);
    state->ascent = state->metrics->ascent();
    state->cellHeight = state->ascent + state->metrics->descent();
    state->key = key;
    m_knownFonts.insert(key, state);
    m_recentFonts[0] = state;
    m_fontState = std::move(state);
    return *m_fontState;
}

double Canvas::emPixels() const
{
    // Not from the font state: measuring the em needs no QFont for most heights.
    if (m_font.height <= 0)
        return -m_font.height;
    return m_font.height / cellToEmRatio(m_font);
}

double Canvas::acrossScale() const
{
    if (m_dpiX < 1 || m_dpiY < 1)
        return 1.0;
    return double(m_dpiX) / double(m_dpiY);
}

QFont Canvas::qfont() const
{
    return fontState().font;
}

double Canvas::fontScale() const
{
    return fontState().scale;
}

BoldOverhang Canvas::boldOverhang(const QString& text) const
{
    fontState();
    FontState& state = *m_fontState;
    if (!state.font.bold())
        return {};
    if (!state.overhang || state.overhangText != text) {
        state.overhang = state.vertical ? verticalBoldOverhang(state.font, text)
                                        : horizontalBoldOverhang(state.plainFont, text);
        state.overhangText = text;
    }
    return *state.overhang;
}

TextAdvances::Face* Canvas::advancesOf(FontState& state) const
{
    if (!m_shapesOnce || state.vertical)
        return nullptr;
    if (!state.advances) {
        // One for all canvases: the printer's measures the lines that the
        // preview's draws.
        static TextAdvances shared;
        state.advances = shared.face(state.plainFont);
    }
    return state.advances.get();
}

int Canvas::textWidth(const QString& given)
{
    fontState();
    FontState& state = *m_fontState;
    // A font of no height has no width whatever the text: not shaped.
    if (state.em <= 0)
        return 0;
    if (const auto known = state.widths.constFind(given); known != state.widths.constEnd())
        return int(std::lround(*known * acrossScale()));
    const QString text = withoutTabs(given);
    std::optional<qreal> advance;
    if (state.vertical) {
        advance = verticalTextWidth(state.font, text);
    } else if (TextAdvances::Face* face = advancesOf(state)) {
        advance = TextAdvances::advance(*face, text);
        if (!advance) {
            advance = state.metrics->horizontalAdvance(text);
            TextAdvances::learn(*face, text, *advance);
        }
    }
    if (!advance)
        advance = state.metrics->horizontalAdvance(text);
    // The width of the line as drawn, its bold included.
    const BoldOverhang overhang = boldOverhang(text);
    const double width = (*advance + overhang.left + overhang.right) * state.scale;
    if (state.widths.size() >= KeptWidths)
        state.widths.clear();
    state.widths.insert(given, width);
    return int(std::lround(width * acrossScale()));
}

int Canvas::textHeight(const QString& /*text*/)
{
    const FontState& state = fontState();
    return int(std::lround(state.cellHeight * state.scale));
}

void Canvas::textOut(int x, int y, const QString& given)
{
    if (!m_painter || given.isEmpty())
        return;
    const QString text = withoutTabs(given);
    const FontState& state = fontState();
    if (state.em <= 0)
        return;
    QPainter& painter = *m_painter;
    // The painter is left as it was found; its state stack is not used, as
    // saving and restoring all of it costs more than the drawing of the text.
    const QTransform saved = painter.worldTransform();
    const bool transformed = painter.worldMatrixEnabled();
    const QTransform cell
        = textCell(saved, x, y, state.scale * acrossScale(), state.scale, boldOverhang(text).left);
    const QColor color = toQColor(m_font.color);
    painter.setWorldTransform(cell);
    if (state.vertical) {
        drawVerticalText(painter, QPointF(0, 0), state.font, color, text, !m_repeatedText);
    } else {
        const QPen pen = painter.pen();
        const QBrush brush = painter.brush();
        painter.setPen(color);
        painter.setBrush(Qt::NoBrush);
        drawHorizontalText(painter, text);
        painter.setPen(pen);
        painter.setBrush(brush);
    }
    painter.setWorldTransform(saved);
    painter.setWorldMatrixEnabled(transformed);
}

bool Canvas::drawsQtText(const QPainter& painter) const
{
    const FontState& state = fontState();
    const QPaintEngine* engine = painter.paintEngine();
    const bool raster = engine && engine->type() == QPaintEngine::Raster;
    const double devicePixels
        = state.font.pixelSize() * std::sqrt(std::abs(painter.combinedTransform().determinant()));
    return !((raster && devicePixels < 64) || (state.font.bold() && (raster || !m_repeatedText)));
}

void Canvas::textOutCopies(int x, int y, const QString& given, int across, int down)
{
    if (!m_painter || given.isEmpty() || across < 1 || down < 1)
        return;
    const QString text = withoutTabs(given);
    const FontState& state = fontState();
    if (state.em <= 0)
        return;
    QPainter& painter = *m_painter;
    const QPaintEngine* engine = painter.paintEngine();
    const bool vector = engine && engine->type() != QPaintEngine::Raster;
    const QTransform saved = painter.worldTransform();
    const bool transformed = painter.worldMatrixEnabled();
    const QTransform cell
        = textCell(saved, x, y, state.scale * acrossScale(), state.scale, boldOverhang(text).left);
    painter.setWorldTransform(cell);
    if (!vector || state.vertical || !drawsQtText(painter)) {
        painter.setWorldTransform(saved);
        painter.setWorldMatrixEnabled(transformed);
        for (int j = 0; j < down; ++j)
            for (int i = 0; i < across; ++i)
                Canvas::textOut(x + i, y + j, given);
        return;
    }

    // Each glyph repeated at every offset, in the cell's own units, row by
    // row. Qt's PDF engine writes a glyph as a step from the glyph before, so
    // the copies of one glyph side by side repeat the same short step
    // ("1 0 Td"): a shorter page stream, compressed much faster. The copies
    // are one colour, so their order changes nothing printed. They are drawn
    // as runs of whole rows of a bounded size: Qt then makes small buffers
    // that are used again rather than fresh pages for every copy, and each
    // run's opening is repeated within the compressor's reach.
    const qreal stepAcross = 1.0 / (state.scale * acrossScale());
    const qreal stepDown = 1.0 / state.scale;
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    painter.setPen(toQColor(m_font.color));
    painter.setBrush(Qt::NoBrush);
    constexpr qsizetype CopiesPerRun = 1024;
    std::vector<quint32> runGlyphs;
    std::vector<QPointF> runPositions;
    runGlyphs.reserve(CopiesPerRun);
    runPositions.reserve(CopiesPerRun);
    for (QGlyphRun run : shapeLine(text, state.plainFont, state.ascent).runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const auto draw = [&] {
            if (runGlyphs.empty())
                return;
            run.setRawData(runGlyphs.data(), runPositions.data(), int(runGlyphs.size()));
            painter.drawGlyphRun(QPointF(0, 0), run);
            runGlyphs.clear();
            runPositions.clear();
        };
        for (qsizetype k = 0; k < glyphs.size(); ++k)
            for (int j = 0; j < down; ++j) {
                if (qsizetype(runGlyphs.size()) + across > CopiesPerRun)
                    draw();
                for (int i = 0; i < across; ++i) {
                    runGlyphs.push_back(glyphs[k]);
                    runPositions.push_back(positions[k] + QPointF(i * stepAcross, j * stepDown));
                }
            }
        draw();
    }
    if (state.font.underline() || state.font.strikeOut()) {
        const qreal width = state.metrics->horizontalAdvance(text);
        const TextDecoration lines
            = TextDecoration::of(*state.metrics, state.font.underline(), state.font.strikeOut());
        for (int j = 0; j < down; ++j)
            for (int i = 0; i < across; ++i) {
                QTransform shifted = cell;
                shifted.translate(i * stepAcross, j * stepDown);
                painter.setWorldTransform(shifted);
                lines.draw(painter, width, painter.pen().color());
            }
    }
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setWorldTransform(saved);
    painter.setWorldMatrixEnabled(transformed);
}

void Canvas::drawHorizontalText(QPainter& painter, const QString& text)
{
    FontState& state = *m_fontState;
    // Other targets (PDF) keep the text as text, drawn by Qt as a whole,
    // unless the bold has to be drawn here. On images, small glyphs come from
    // Qt's glyph cache, which glyph runs reach without the text being shaped
    // again; large ones are filled from their outlines either way, a little
    // faster by Qt's own text drawing, again unless the bold is drawn here.
    if (!drawsQtText(painter)) {
        if (!state.textSet || state.text != text) {
            state.runs.clear();
            // A text measured without shaping is drawn without it too; not a
            // synthetic bold, whose glyph runs Qt's layout marks its own way.
            std::optional<QGlyphRun> unshaped;
            TextAdvances::Face* face = state.font.bold() ? nullptr : advancesOf(state);
            if (face)
                unshaped = TextAdvances::glyphRun(*face, text, state.ascent);
            if (unshaped)
                state.runs.append(PreparedGlyphRun(*unshaped));
            else
                for (const QGlyphRun& run : shapeLine(text, state.plainFont, state.ascent).runs)
                    state.runs.append(PreparedGlyphRun(run));
            state.text = text;
            state.textSet = true;
        }
        for (const PreparedGlyphRun& run : state.runs)
            run.draw(painter, QPointF(0, 0), !m_repeatedText);
    } else {
        const QFont font = painter.font();
        painter.setFont(state.plainFont);
        painter.drawText(QPointF(0, state.ascent), text);
        painter.setFont(font);
    }
    // The lines are drawn here, along the whole text where the face has them:
    // Qt draws them for each fallback face apart, in steps where Latin and
    // Japanese letters come from different faces.
    if (state.font.underline() || state.font.strikeOut()) {
        if (state.measuredText != text || state.width < 0) {
            state.width = state.metrics->horizontalAdvance(text);
            state.measuredText = text;
        }
        TextDecoration::of(*state.metrics, state.font.underline(), state.font.strikeOut())
            .draw(painter, state.width, painter.pen().color());
    }
}
