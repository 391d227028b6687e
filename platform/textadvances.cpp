#include "platform/textadvances.h"

#include <QList>
#include <algorithm>

namespace {

// Texts and sized faces kept at most; beyond, the cache starts afresh.
constexpr qsizetype keptTexts = 8192;
constexpr qsizetype keptFaces = 64;

// Characters that shaping maps to their own glyph, one each, in Japanese
// text: no letters of alphabets (ligatures), no marks, joiners or selectors.
bool isPlainCharacter(QChar c)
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
        break;
    }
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

std::optional<qreal> TextAdvances::advance(Face& face, const QString& text)
{
    const auto found = face.texts->glyphs.constFind(text);
    if (found == face.texts->glyphs.constEnd() || !*found)
        return std::nullopt;
    return sum(face, **found);
}

void TextAdvances::learn(Face& face, const QString& text, qreal measured)
{
    if (face.texts->glyphs.size() >= keptTexts)
        face.texts->glyphs.clear();
    std::optional<QList<quint32>>& entry = face.texts->glyphs[text];
    entry.reset();
    const QRawFont& raw = face.font;
    if (text.isEmpty() || !raw.isValid() || !std::all_of(text.begin(), text.end(), isPlainCharacter))
        return;
    if (!std::all_of(text.begin(), text.end(), [&raw](QChar c) { return raw.supportsCharacter(c); }))
        return;
    QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return;
    // Exact comparison: both are sums of the same 1/64 pixel steps.
    if (sum(face, glyphs) == measured)
        entry = std::move(glyphs);
}
