#include "platform/verticaltext.h"

#include "platform/boldoverhang.h"
#include "platform/harfbuzzface.h"
#include "platform/preparedglyphrun.h"
#include "platform/rawfamily.h"
#include "platform/textdecoration.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <hb-ot.h>
#include <hb.h>
#include <memory>
#include <optional>
#include <unicode/uchar.h>
#include <unordered_map>

namespace {

// HarfBuzz's view of one font face (see harfBuzzFace), with what vertical
// writing asks of it.
class ShapingFace
{
public:
    explicit ShapingFace(const QRawFont& raw)
        : m_raw(raw)
    {
        m_face = harfBuzzFace(m_raw);
        m_font = hb_font_create(m_face);
        m_unitsPerEm = qreal(hb_face_get_upem(m_face));
        // The ideographic em box (from the BASE table, else from the font's
        // ascender and descender, scaled to one em).
        const hb_tag_t han = HB_TAG('h', 'a', 'n', 'i');
        hb_position_t top = 0;
        hb_position_t bottom = 0;
        hb_ot_layout_get_baseline_with_fallback(m_font, HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_TOP_OR_RIGHT,
                                                HB_DIRECTION_LTR, han, HB_TAG_NONE, &top);
        hb_ot_layout_get_baseline_with_fallback(m_font, HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_BOTTOM_OR_LEFT,
                                                HB_DIRECTION_LTR, han, HB_TAG_NONE, &bottom);
        m_emBoxCentre = (qreal(top) + qreal(bottom)) / 2.0 / m_unitsPerEm;
        // Italic or oblique as the face itself says (OS/2 fsSelection bits 0
        // and 9, else the head table's macStyle bit 1).
        const QByteArray os2 = raw.fontTable("OS/2");
        const QByteArray head = raw.fontTable("head");
        if (os2.size() >= 64)
            m_italic = (quint8(os2[63]) & 0x01) || (quint8(os2[62]) & 0x02);
        else if (head.size() >= 46)
            m_italic = quint8(head[45]) & 0x02;
    }
    ~ShapingFace()
    {
        hb_font_destroy(m_font);
        hb_face_destroy(m_face);
    }
    ShapingFace(const ShapingFace&) = delete;
    ShapingFace& operator=(const ShapingFace&) = delete;

    // Height of the em box's centre above the baseline, in ems.
    qreal emBoxCentre() const { return m_emBoxCentre; }
    // Whether the face is drawn italic by design rather than slanted by the renderer.
    bool isItalic() const { return m_italic; }

    // The glyph that the 'vert' feature puts in place of a one-glyph cluster,
    // or nothing when the font has no vertical form of it.
    std::optional<quint32> verticalAlternate(const QString& cluster)
    {
        const auto known = m_alternates.constFind(cluster);
        if (known != m_alternates.constEnd())
            return known.value() ? std::optional<quint32>(known.value()) : std::nullopt;
        quint32 found = 0;
        // Punctuation is of the common script, which some fonts list their
        // vertical forms under and others only under the Han script.
        for (const hb_script_t script : {HB_SCRIPT_INVALID, HB_SCRIPT_HAN}) {
            const std::optional<quint32> plain = shapeOne(cluster, script, false);
            const std::optional<quint32> vertical = shapeOne(cluster, script, true);
            if (plain && vertical && *plain != *vertical) {
                found = *vertical;
                break;
            }
        }
        m_alternates.insert(cluster, found);
        return found ? std::optional<quint32>(found) : std::nullopt;
    }

private:
    // Shapes a cluster; its glyph when it comes out as exactly one.
    std::optional<quint32> shapeOne(const QString& cluster, hb_script_t script, bool vertical) const
    {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(cluster.utf16()), int(cluster.size()),
                            0, int(cluster.size()));
        hb_buffer_guess_segment_properties(buffer);
        if (script != HB_SCRIPT_INVALID)
            hb_buffer_set_script(buffer, script);
        hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
        hb_feature_t feature;
        hb_feature_from_string("vert", -1, &feature);
        hb_shape(m_font, buffer, vertical ? &feature : nullptr, vertical ? 1 : 0);
        unsigned int count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        std::optional<quint32> glyph;
        if (count == 1 && infos[0].codepoint != 0)
            glyph = infos[0].codepoint;
        hb_buffer_destroy(buffer);
        return glyph;
    }

    QRawFont m_raw;
    hb_face_t* m_face = nullptr;
    hb_font_t* m_font = nullptr;
    qreal m_unitsPerEm = 1000;
    qreal m_emBoxCentre = 0.38;
    bool m_italic = false;
    QHash<QString, quint32> m_alternates;
};

// One glyph run of a set text and where it goes: the transform takes the run's
// coordinates, as its layout placed it, to the text cell's (top-left at 0, 0).
struct Piece
{
    PreparedGlyphRun run;
    QTransform transform;
};

// A text set for vertical writing in one font, ready to be drawn many times.
struct SetText
{
    QList<Piece> pieces;
    qreal width = 0;
    BoldOverhang overhang;
    TextDecoration decoration;
};

class Cache
{
public:
    static Cache& instance()
    {
        if (!s_instance) {
            s_instance = new Cache;
            // The cached fonts must go before the font database does.
            qAddPostRoutine([] {
                delete s_instance;
                s_instance = nullptr;
            });
        }
        return *s_instance;
    }

    ShapingFace& face(const QRawFont& raw)
    {
        const QString key = rawFamilyName(raw) + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n')
            + QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(int(raw.style()));
        std::unique_ptr<ShapingFace>& slot = m_faces[key];
        if (!slot)
            slot = std::make_unique<ShapingFace>(raw);
        return *slot;
    }

    const SetText& set(const QFont& font, const QString& text);

private:
    static inline Cache* s_instance = nullptr;
    // Enough for every line of a sign at its measuring and drawing sizes.
    static constexpr int maxTexts = 512;

    std::unordered_map<QString, std::unique_ptr<ShapingFace>> m_faces;
    QHash<QString, std::shared_ptr<SetText>> m_texts;
};

int orientationOf(const QString& cluster)
{
    const char32_t first = cluster.isEmpty() ? U' ' : QStringView(cluster).toUcs4().value(0);
    return u_getIntPropertyValue(UChar32(first), UCHAR_VERTICAL_ORIENTATION);
}

QTextLayout* layOut(QTextLayout& layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return &layout;
}

// FreeType's synthetic oblique, which Qt uses for faces without an italic.
constexpr qreal syntheticSlant = 0x0366A / 65536.0;

// A turned cluster: its glyph runs as Qt laid them out (the vertical form put
// in where the font has one), its horizontal advance and the ascent of its
// layout, where the runs' baseline lies.

struct Turned
{
    QList<QGlyphRun> runs;
    qreal advance = 0;
    qreal layoutAscent = 0;
};

class Setter
{
public:
    Setter(const QFont& font, Cache& cache)
        : m_font(font)
        , m_metrics(font)
        , m_cache(cache)
    {
        // The lines are drawn along the whole text, not per piece.
        m_font.setUnderline(false);
        m_font.setStrikeOut(false);
        m_turnedFont = m_font;
        QRawFont raw = QRawFont::fromFont(m_font);
        // Beyond the sizes it renders, Qt hands out a stand-in without a face
        // (pixel size -1) whose names cannot even be asked for.
        if (raw.isValid() && raw.pixelSize() <= 0)
            raw = QRawFont();
        // A slant that the renderer adds to an upright face would lean a
        // turned glyph along the line instead of along its own stem; such a
        // glyph is taken upright and slanted here, before it is turned.
        if (m_font.style() != QFont::StyleNormal && raw.isValid() && !m_cache.face(raw).isItalic()) {
            m_turnedFont.setStyle(QFont::StyleNormal);
            m_slant = QTransform(1, 0, -syntheticSlant, 1, 0, 0);
        }
        m_em = raw.isValid() ? raw.pixelSize() : qreal(std::max(1, m_font.pixelSize()));
        const qreal centre = raw.isValid() ? m_cache.face(raw).emBoxCentre() * m_em
                                           : (m_metrics.ascent() - m_metrics.descent()) / 2.0;
        m_columnCentre = m_metrics.ascent() - centre;
        m_baselineInColumn = centre + m_em / 2.0;
    }

    SetText set(const QString& text)
    {
        SetText result;

        QString asIs;
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = clusters.toNextBoundary();
            if (end <= start)
                end = text.size();
            const QString cluster = text.mid(start, end - start);
            start = end;
            const std::optional<Turned> turned = turn(cluster);
            if (!turned) {
                asIs += cluster;
                continue;
            }
            setAsIs(asIs, result);
            asIs.clear();
            setTurned(*turned, result);
        }
        setAsIs(asIs, result);
        result.width = m_pen;
        if (m_font.bold())
            result.overhang = m_ink.overhang();
        return result;
    }

private:
    // How a cluster is turned, or nothing when it stays as it is.
    std::optional<Turned> turn(const QString& cluster)
    {
        const int orientation = orientationOf(cluster);
        if (orientation == U_VO_ROTATED)
            return std::nullopt;
        QTextLayout layout(cluster, m_turnedFont);
        const QTextLine line = layOut(layout)->lineAt(0);
        Turned turned{layout.glyphRuns(), line.naturalTextWidth(), line.ascent()};
        bool alternate = false;
        if (orientation != U_VO_UPRIGHT && turned.runs.size() == 1
            && turned.runs.first().glyphIndexes().size() == 1) {
            QGlyphRun& run = turned.runs.first();
            if (const std::optional<quint32> glyph = m_cache.face(run.rawFont()).verticalAlternate(cluster)) {
                run.setGlyphIndexes({*glyph});
                turned.advance = run.rawFont().advancesForGlyphIndexes({*glyph}).value(0).x();
                alternate = true;
            }
        }
        // Transformed characters without a vertical form lie along the line.
        if (orientation == U_VO_TRANSFORMED_ROTATED && !alternate)
            return std::nullopt;
        return turned;
    }

    // The glyph stands upright, centred in a column whose centre line is the
    // em box's centre and whose top is the pen; turning that column a quarter
    // turn counter-clockwise lays it along the line.
    void setTurned(const Turned& turned, SetText& result)
    {
        const QTransform transform = QTransform::fromTranslate(-turned.advance / 2.0, -turned.layoutAscent)
            * m_slant * QTransform::fromTranslate(0, m_baselineInColumn) * QTransform().rotate(-90.0)
            * QTransform::fromTranslate(m_pen, m_columnCentre);
        for (const QGlyphRun& run : turned.runs) {
            result.pieces.append({PreparedGlyphRun(run), transform});
            if (m_font.bold())
                m_ink.add(run, transform);
        }
        m_pen += m_em;
    }

    // Sets a stretch of characters as horizontal text at the pen position.
    void setAsIs(const QString& text, SetText& result)
    {
        if (text.isEmpty())
            return;
        QTextLayout layout(text, m_font);
        const QTextLine line = layOut(layout)->lineAt(0);
        const QTransform transform = QTransform::fromTranslate(m_pen, m_metrics.ascent() - line.ascent());
        for (const QGlyphRun& run : layout.glyphRuns()) {
            result.pieces.append({PreparedGlyphRun(run), transform});
            if (m_font.bold())
                m_ink.add(run, transform);
        }
        m_pen += m_metrics.horizontalAdvance(text);
    }

    QFont m_font;
    QFont m_turnedFont;
    QTransform m_slant;
    QFontMetricsF m_metrics;
    Cache& m_cache;
    qreal m_em = 1;
    // Where the column's centre line lies in the cell, and where the baseline
    // of an upright glyph lies below the column's top.
    qreal m_columnCentre = 0;
    qreal m_baselineInColumn = 0;
    qreal m_pen = 0;
    // The ink along the line, plain and emboldened.
    InkSpan m_ink;
};

const SetText& Cache::set(const QFont& font, const QString& text)
{
    const QString key = font.key() + QChar(0) + text;
    auto found = m_texts.constFind(key);
    if (found != m_texts.constEnd())
        return *found.value();
    if (m_texts.size() >= maxTexts)
        m_texts.clear();
    auto result = std::make_shared<SetText>(Setter(font, *this).set(text));
    // The lines where Qt draws them for the plain face, along the whole text.
    result->decoration = TextDecoration::of(QFontMetricsF(font), font.underline(), font.strikeOut());
    return *m_texts.insert(key, result).value();
}

} // namespace

bool isVerticalFace(const QString& faceName)
{
    return faceName.startsWith(QLatin1Char('@'));
}

qreal verticalTextWidth(const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return 0;
    return Cache::instance().set(font, text).width;
}

BoldOverhang verticalBoldOverhang(const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return {};
    return Cache::instance().set(font, text).overhang;
}

void drawVerticalText(QPainter& painter, const QPointF& topLeft, const QFont& font, const QColor& color,
                      const QString& text, bool boldOutlineOnVector)
{
    if (text.isEmpty())
        return;
    const SetText& set = Cache::instance().set(font, text);
    painter.save();
    painter.setPen(color);
    const QTransform base = painter.transform();
    const QTransform cell = QTransform::fromTranslate(topLeft.x(), topLeft.y()) * base;
    for (const Piece& piece : set.pieces) {
        painter.setTransform(piece.transform * cell);
        piece.run.draw(painter, QPointF(0, 0), boldOutlineOnVector);
    }
    painter.setTransform(cell);
    set.decoration.draw(painter, set.width, color);
    painter.restore();
}
