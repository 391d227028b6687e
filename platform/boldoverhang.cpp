#include "platform/boldoverhang.h"

#include "platform/emboldening.h"
#include "platform/rawfamily.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>

namespace {

// A size at which Qt emboldens the glyphs of every face it synthesises bold for.
constexpr int probePixels = 32;

// The first glyph of the run that leaves ink, or nothing.
std::optional<qsizetype> firstInked(const QGlyphRun& run)
{
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        if (!raw.pathForGlyph(glyphs[i]).isEmpty())
            return i;
    return std::nullopt;
}

// Whether the face is drawn with a synthetic bold: the same face, asked for
// at this weight and at the normal one, gives a glyph that is wider by the
// emboldening. A face with a bold of its own comes out the same both times.
bool isSyntheticBold(const QRawFont& raw, quint32 glyph)
{
    if (!raw.isValid() || raw.weight() < QFont::Bold)
        return false;
    static QHash<QString, bool> known;
    const QString key = rawFamilyName(raw) + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n')
        + QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(int(raw.style()));
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    QFont font(rawFamilyName(raw));
    font.setStyleName(raw.styleName());
    font.setStyle(raw.style());
    font.setPixelSize(probePixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setWeight(QFont::Weight(raw.weight()));
    const QRawFont bold = QRawFont::fromFont(font);
    font.setWeight(QFont::Normal);
    const QRawFont plain = QRawFont::fromFont(font);
    bool result = false;
    // Glyph numbers are only comparable within one face.
    if (rawFamilyName(bold) == rawFamilyName(raw) && rawFamilyName(plain) == rawFamilyName(raw)
        && bold.styleName() == plain.styleName()) {
        const double grown = (bold.pathForGlyph(glyph).boundingRect().width()
                              - plain.pathForGlyph(glyph).boundingRect().width())
            / probePixels;
        result = grown > syntheticBoldStrength / 2;
    }
    known.insert(key, result);
    return result;
}

} // namespace

double syntheticBoldGrowth(const QGlyphRun& run)
{
    const QRawFont raw = run.rawFont();
    if (!raw.isValid() || raw.weight() < QFont::Bold)
        return 0;
    const std::optional<qsizetype> inked = firstInked(run);
    if (!inked || !isSyntheticBold(raw, run.glyphIndexes().at(*inked)))
        return 0;
    return raw.pixelSize() * syntheticBoldStrength;
}

namespace {

// The left and right ends of a glyph's ink, plain and emboldened, in ems;
// nothing for a glyph without ink. Outlines scale with the size, so one
// measure serves every size.
struct GlyphInk
{
    double left = 0;
    double right = 0;
    double boldLeft = 0;
    double boldRight = 0;
};

std::optional<GlyphInk> inkOf(const QRawFont& raw, quint32 glyph)
{
    static QHash<QString, std::optional<GlyphInk>> known;
    const QString key = rawFamilyName(raw) + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n')
        + QString::number(int(raw.style())) + QLatin1Char('\n') + QString::number(glyph);
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    std::optional<GlyphInk> ink;
    const QPainterPath path = raw.pathForGlyph(glyph);
    const double pixels = raw.pixelSize();
    if (!path.isEmpty() && pixels > 0) {
        const QRectF plain = path.boundingRect();
        const QRectF bold = emboldened(path, pixels * syntheticBoldStrength).boundingRect();
        ink = GlyphInk{plain.left() / pixels, plain.right() / pixels, bold.left() / pixels,
                       bold.right() / pixels};
    }
    known.insert(key, ink);
    return ink;
}

} // namespace

void InkSpan::include(double regularLeft, double regularRight, double drawnLeft, double drawnRight)
{
    m_regularLeft = std::min(m_regularLeft.value_or(regularLeft), regularLeft);
    m_regularRight = std::max(m_regularRight.value_or(regularRight), regularRight);
    m_drawnLeft = std::min(m_drawnLeft.value_or(drawnLeft), drawnLeft);
    m_drawnRight = std::max(m_drawnRight.value_or(drawnRight), drawnRight);
}

void InkSpan::add(const QGlyphRun& run, const QTransform& toLine)
{
    const QRawFont raw = run.rawFont();
    const double strength = syntheticBoldGrowth(run);
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const double pixels = raw.pixelSize();
    const bool moved = toLine.type() <= QTransform::TxTranslate;
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        if (moved) {
            const std::optional<GlyphInk> ink = inkOf(raw, glyphs[i]);
            if (!ink)
                continue;
            const double x = toLine.map(positions[i]).x();
            const double left = x + ink->left * pixels;
            const double right = x + ink->right * pixels;
            if (strength > 0)
                include(left, right, x + ink->boldLeft * pixels, x + ink->boldRight * pixels);
            else
                include(left, right, left, right);
            continue;
        }
        // A turned glyph: its outline as it lies along the line.
        const QPainterPath path = raw.pathForGlyph(glyphs[i]).translated(positions[i]);
        if (path.isEmpty())
            continue;
        const QRectF plain = toLine.map(path).boundingRect();
        const QRectF drawn = strength > 0
            ? toLine.map(emboldened(raw.pathForGlyph(glyphs[i]), strength).translated(positions[i]))
                  .boundingRect()
            : plain;
        include(plain.left(), plain.right(), drawn.left(), drawn.right());
    }
}

BoldOverhang InkSpan::overhang() const
{
    if (!m_regularLeft)
        return {};
    return {std::max(0.0, *m_regularLeft - *m_drawnLeft), std::max(0.0, *m_drawnRight - *m_regularRight)};
}

BoldOverhang horizontalBoldOverhang(const QFont& font, const QString& text)
{
    if (!font.bold() || text.isEmpty())
        return {};
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    InkSpan span;
    for (const QGlyphRun& run : layout.glyphRuns())
        span.add(run, QTransform());
    return span.overhang();
}
