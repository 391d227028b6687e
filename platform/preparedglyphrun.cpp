#include "platform/preparedglyphrun.h"

#include "platform/boldoverhang.h"
#include "platform/emboldening.h"
#include "platform/rawfamily.h"

#include <QFont>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

namespace {

// FreeType's emboldening strength, in ems.
constexpr qreal boldStrength = syntheticBoldStrength;
// A size at which Qt emboldens glyph images of every face it synthesises bold for.
constexpr qreal smallPixelSize = 32;

// Whether Qt draws the raw font's glyphs without the synthetic bold it gives
// the same face at small sizes. Rather than trust a size limit that may
// change, the outline of one glyph at this size is compared with the same
// outline of the face opened afresh at a small size: emboldened there, it is
// em / 24 wider.
bool leavesOutBold(const QRawFont& raw, quint32 glyph, const QRectF& bounds)
{
    static QHash<QString, bool> known;
    const QString key = rawFamilyName(raw) + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n')
        + QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(int(raw.style()))
        + QLatin1Char('\n') + QString::number(raw.pixelSize());
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    QFont font(rawFamilyName(raw));
    font.setStyleName(raw.styleName());
    font.setWeight(QFont::Weight(raw.weight()));
    font.setStyle(raw.style());
    font.setPixelSize(int(smallPixelSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    const QRawFont small = QRawFont::fromFont(font);
    bool result = false;
    // Glyph numbers are only comparable within one face.
    if (rawFamilyName(small) == rawFamilyName(raw) && small.styleName() == raw.styleName()) {
        const qreal grown = small.pathForGlyph(glyph).boundingRect().width() / smallPixelSize
            - bounds.width() / raw.pixelSize();
        result = grown > boldStrength / 2;
    }
    known.insert(key, result);
    return result;
}

} // namespace

PreparedGlyphRun::PreparedGlyphRun(const QGlyphRun& run)
    : m_run(run)
{ }

const std::optional<PreparedGlyphRun::BoldOutline>& PreparedGlyphRun::boldOutline() const
{
    if (m_boldOutline)
        return *m_boldOutline;
    m_boldOutline.emplace();
    const QRawFont raw = m_run.rawFont();
    if (!raw.isValid() || raw.weight() < QFont::Bold || raw.pixelSize() <= smallPixelSize)
        return *m_boldOutline;
    const QList<quint32> glyphs = m_run.glyphIndexes();
    const QList<QPointF> positions = m_run.positions();
    const qreal strength = raw.pixelSize() * boldStrength;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    bool probed = false;
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const QPainterPath glyph = raw.pathForGlyph(glyphs[i]);
        if (glyph.isEmpty())
            continue;
        if (!probed) {
            if (!leavesOutBold(raw, glyphs[i], glyph.boundingRect()))
                return *m_boldOutline;
            probed = true;
        }
        path.addPath(emboldened(glyph, strength).translated(positions[i]));
    }
    if (probed)
        m_boldOutline->emplace(BoldOutline{path});
    return *m_boldOutline;
}

bool PreparedGlyphRun::drawsBoldOutline(const QPainter& painter, bool onVector) const
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && (onVector || engine->type() == QPaintEngine::Raster) && boldOutline().has_value();
}

void PreparedGlyphRun::draw(QPainter& painter, const QPointF& pos, bool boldOutlineOnVector) const
{
    if (!drawsBoldOutline(painter, boldOutlineOnVector)) {
        painter.drawGlyphRun(pos, m_run);
        return;
    }
    const QPainter::RenderHints hints = painter.renderHints();
    // Text is antialiased by its own hint; Qt fills large glyphs that way too.
    painter.setRenderHint(QPainter::Antialiasing, hints.testFlag(QPainter::TextAntialiasing));
    painter.fillPath(boldOutline()->path.translated(pos), painter.pen().brush());
    painter.setRenderHint(QPainter::Antialiasing, hints.testFlag(QPainter::Antialiasing));
    // A PDF keeps the words under the filled letters, unseen, so that they
    // can still be found and copied.
    if (painter.paintEngine()->type() != QPaintEngine::Raster) {
        const QPen pen = painter.pen();
        painter.setPen(Qt::transparent);
        painter.drawGlyphRun(pos, m_run);
        painter.setPen(pen);
    }
}
