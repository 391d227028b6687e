#include "platform/textadvances.h"

#include "platform/shapedglyphs.h"

#include <QList>
#include <algorithm>

namespace {

// Texts and sized faces kept at most; beyond, the cache starts afresh.
constexpr qsizetype keptTexts = 8192;
constexpr qsizetype keptFaces = 64;

// A character that is one of its own: not half of a surrogate pair, a
// control, a mark, a format character, private or unassigned.
bool isOwnCharacter(QChar c)
{
    if (c.isSurrogate() || c.unicode() < 0x20)
        return false;
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Control:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

// Characters that shaping maps to their own glyph, one each, in Japanese
// text: no letters of alphabets (ligatures), no marks, joiners or selectors.
bool isPlainCharacter(QChar c)
{
    if (!isOwnCharacter(c))
        return false;
    // The sound marks, which a face may compose with the kana before them,
    // and the modifier letters, whose tone letters it may join (IPA's faces do).
    const char16_t u = c.unicode();
    if ((u >= 0x3099 && u <= 0x309C) || u == 0xFF9E || u == 0xFF9F || (u >= 0x02B0 && u <= 0x02FF))
        return false;
    switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        return false;
    }
}

// Characters that reach shaping as their own glyph, in left-to-right text of
// the default shaper, where the face's lookups do not act on them: those
// above and the letters of Latin, Greek and Cyrillic, without the fraction
// slashes (around which shaping makes fractions), the object mark and the
// line and paragraph separators (which Qt lays out apart) and the
// right-to-left characters of the common script.
bool isFreeCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 0x2044 || u == 0x2215 || u == 0xFFFC || c.category() == QChar::Separator_Line
        || c.category() == QChar::Separator_Paragraph)
        return false;
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
        return false;
    default:
        break;
    }
    switch (c.script()) {
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        return isOwnCharacter(c);
    default:
        return isPlainCharacter(c);
    }
}

// The glyphs the face's character map gives a text of such characters, one
// each; nothing for any other text.
std::optional<QList<quint32>> ownGlyphs(const QRawFont& raw, const QString& text, bool (*plain)(QChar))
{
    if (text.isEmpty() || !raw.isValid() || !std::all_of(text.begin(), text.end(), plain))
        return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [&raw](QChar c) { return raw.supportsCharacter(c); }))
        return std::nullopt;
    QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return std::nullopt;
    return glyphs;
}

} // namespace

std::shared_ptr<TextAdvances::Face> TextAdvances::face(const QFont& font)
{
    const QString key = font.key();
    if (const auto found = m_faces.constFind(key); found != m_faces.constEnd())
        return *found;
    QFont unsized = font;
    unsized.setPixelSize(1);
    std::shared_ptr<Texts>& texts = m_texts[unsized.key()];
    if (!texts)
        texts = std::make_shared<Texts>();
    auto face = std::make_shared<Face>();
    if (!texts->face.isValid()) {
        texts->kerning = font.kerning();
        texts->face = QRawFont::fromFont(font);
        face->font = texts->face;
    } else {
        face->font = texts->face;
        face->font.setPixelSize(font.pixelSize());
    }
    face->texts = texts;
    if (m_faces.size() >= keptFaces)
        m_faces.clear();
    m_faces.insert(key, face);
    return face;
}

namespace {

std::optional<qreal> sum(TextAdvances::Face& face, const QList<quint32>& glyphs)
{
    QList<quint32> missing;
    for (const quint32 glyph : glyphs)
        if (!face.advances.contains(glyph) && !missing.contains(glyph))
            missing.append(glyph);
    if (!missing.isEmpty()) {
        const QList<QPointF> advances = face.font.advancesForGlyphIndexes(missing);
        if (advances.size() != missing.size())
            return std::nullopt;
        for (qsizetype i = 0; i < missing.size(); ++i)
            face.advances.insert(missing[i], advances[i].x());
    }
    qreal total = 0;
    for (const quint32 glyph : glyphs)
        total += face.advances.value(glyph);
    return total;
}

} // namespace

void TextAdvances::readShaping(Texts& texts)
{
    if (texts.read)
        return;
    texts.read = true;
    texts.shaped = glyphsShapingMayChange(texts.face, texts.kerning);
}

bool TextAdvances::unshaped(Texts& texts, const QList<quint32>& glyphs)
{
    readShaping(texts);
    return std::none_of(glyphs.begin(), glyphs.end(),
                        [&texts](quint32 g) { return texts.shaped.mayChange(g); });
}

std::optional<qreal> TextAdvances::advance(Face& face, const QString& text)
{
    Texts& texts = *face.texts;
    if (const auto found = texts.glyphs.constFind(text); found != texts.glyphs.constEnd()) {
        if (!*found)
            return std::nullopt;
        return sum(face, (*found)->list);
    }
    // A text that shaping leaves alone, of glyphs Qt's shaping was seen to
    // give their own advances, needs no shaping.
    std::optional<QList<quint32>> glyphs = ownGlyphs(face.font, text, isFreeCharacter);
    if (!glyphs || !unshaped(texts, *glyphs)
        || !std::all_of(glyphs->begin(), glyphs->end(),
                        [&texts](quint32 g) { return texts.confirmed.contains(g); }))
        return std::nullopt;
    const std::optional<qreal> total = sum(face, *glyphs);
    if (!total)
        return std::nullopt;
    if (texts.glyphs.size() >= keptTexts)
        texts.glyphs.clear();
    texts.glyphs.insert(text, Glyphs{std::move(*glyphs), true});
    return total;
}

void TextAdvances::learn(Face& face, const QString& text, qreal measured)
{
    Texts& texts = *face.texts;
    if (texts.glyphs.size() >= keptTexts)
        texts.glyphs.clear();
    std::optional<Glyphs>& entry = texts.glyphs[text];
    entry.reset();
    std::optional<QList<quint32>> glyphs = ownGlyphs(face.font, text, isFreeCharacter);
    const bool free = glyphs && unshaped(texts, *glyphs);
    if (!free)
        glyphs = ownGlyphs(face.font, text, isPlainCharacter);
    // Exact comparison: both are sums of the same 1/64 pixel steps.
    if (!glyphs || sum(face, *glyphs) != measured)
        return;
    if (free)
        for (const quint32 g : *glyphs)
            texts.confirmed.insert(g);
    entry = Glyphs{std::move(*glyphs), free};
}

std::optional<QGlyphRun> TextAdvances::glyphRun(Face& face, const QString& text, qreal y)
{
    if (!advance(face, text))
        return std::nullopt;
    const std::optional<Glyphs>& glyphs = *face.texts->glyphs.constFind(text);
    if (!glyphs->unshaped)
        return std::nullopt;
    // Positions as the layout adds up advances, from the line's start.
    QList<QPointF> positions;
    positions.reserve(glyphs->list.size());
    qreal x = 0;
    for (const quint32 glyph : glyphs->list) {
        positions.append(QPointF(x, y));
        x += face.advances.value(glyph);
    }
    QGlyphRun run;
    run.setRawFont(face.font);
    run.setGlyphIndexes(glyphs->list);
    run.setPositions(positions);
    return run;
}
