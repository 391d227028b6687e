#include "platform/canvas.h"

#include "platform/familyweight.h"
#include "platform/preparedglyphrun.h"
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
    f.setFamily(family);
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

} // namespace

// Everything drawing and measuring take from the current font.
struct Canvas::FontState
{
    double em = 0;
    QFont font;
    // The font without underline and strike-out, whose lines are drawn apart.
    QFont plainFont;
    double scale = 1;
    bool vertical = false;
    std::optional<QFontMetricsF> metrics;
    // The last text set for drawing as glyph runs whose cell top is at y = 0.
    QString text;
    QList<PreparedGlyphRun> runs;
    qreal runsTop = 0;
    bool textSet = false;
    // The advance of the last text drawn with lines; below 0 before the first.
    QString measuredText;
    qreal width = -1;
};

void Canvas::fontChanged()
{
    m_fontState.reset();
}

const Canvas::FontState& Canvas::fontState() const
{
    if (m_fontState)
        return *m_fontState;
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

int Canvas::textWidth(const QString& given)
{
    const QString text = withoutTabs(given);
    const FontState& state = fontState();
    const double advance
        = state.vertical ? verticalTextWidth(state.font, text) : state.metrics->horizontalAdvance(text);
    return int(std::lround(advance * state.scale * acrossScale()));
}

int Canvas::textHeight(const QString& /*text*/)
{
    const FontState& state = fontState();
    return int(std::lround((state.metrics->ascent() + state.metrics->descent()) * state.scale));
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
    QTransform cell = saved;
    cell.translate(x, y);
    if (state.scale != 1.0 || acrossScale() != 1.0)
        cell.scale(state.scale * acrossScale(), state.scale);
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

void Canvas::drawHorizontalText(QPainter& painter, const QString& text)
{
    FontState& state = *m_fontState;
    const QPaintEngine* engine = painter.paintEngine();
    // Other targets (PDF) keep the text as text, drawn by Qt as a whole,
    // unless the bold has to be drawn here. On images, small glyphs come from
    // Qt's glyph cache, which glyph runs reach without the text being shaped
    // again; large ones are filled from their outlines either way, a little
    // faster by Qt's own text drawing, again unless the bold is drawn here.
    const bool raster = engine && engine->type() == QPaintEngine::Raster;
    const double devicePixels
        = state.font.pixelSize() * std::sqrt(std::abs(painter.combinedTransform().determinant()));
    if ((raster && devicePixels < 64) || (state.font.bold() && (raster || !m_repeatedText))) {
        if (!state.textSet || state.text != text) {
            QTextLayout layout(text, state.plainFont);
            QTextOption option;
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            state.runs.clear();
            for (const QGlyphRun& run : layout.glyphRuns())
                state.runs.append(PreparedGlyphRun(run));
            state.runsTop = state.metrics->ascent() - line.ascent();
            state.text = text;
            state.textSet = true;
        }
        for (const PreparedGlyphRun& run : state.runs)
            run.draw(painter, QPointF(0, state.runsTop), !m_repeatedText);
    } else {
        const QFont font = painter.font();
        painter.setFont(state.plainFont);
        painter.drawText(QPointF(0, state.metrics->ascent()), text);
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
