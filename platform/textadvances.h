#pragma once

#include "platform/shapedglyphs.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

// The advances of plain texts in unhinted fonts, without shaping each text at
// each size. The line fitting measures every line at 100 points and at its
// own size, and shaping (HarfBuzz and the glyphs' metrics loaded afresh by
// Qt's FreeType engine) is nearly all of that cost.
//
// A text of ideographs, kana, digits, punctuation and spaces that the font's
// own face holds is made of the glyphs its character map gives, one each:
// where their advances at the size it was first measured at add up to what
// Qt's shaping gave, they are the glyphs shaping chose. Unhinted, a glyph's
// advance at any size is the font engine's figure for that glyph and size,
// kept here once asked, and the text's advance their sum: what Qt's metrics
// give at that size, without shaping the text again.
//
// Once per face, the lookups that shaping applies by default are read (see
// glyphsShapingMayChange): a glyph that none of them can act on keeps its own
// glyph and advance in any text. A text made only of such glyphs, each of
// which Qt's shaping was seen to give its own advance in a text learnt
// before, is neither shaped to be measured nor to be drawn; that covers
// Latin, Greek and Cyrillic letters as well. Any other text (ligatures,
// kerned pairs, marks, other scripts, a fallback face) is left to Qt at
// every size.
class TextAdvances
{
public:
    // One font at one pixel size, as a canvas keeps it with its font.
    struct Face;
    std::shared_ptr<Face> face(const QFont& font);

    // The advance in pixels of a text in the face's font: of one learnt
    // before at any size, or of one made of glyphs that shaping leaves alone
    // and that were learnt before; nothing for any other.
    static std::optional<qreal> advance(Face& face, const QString& text);
    // The advance Qt's metrics gave for the text in the face.
    static void learn(Face& face, const QString& text, qreal measured);
    // The glyph run Qt's text layout would give a text summed from glyphs
    // that shaping leaves alone, its baseline at y; nothing for any other.
    static std::optional<QGlyphRun> glyphRun(Face& face, const QString& text, qreal y);

private:
    // The texts learnt in a font at any size: their glyphs, or nothing; the
    // font's own face, opened once at the first size asked (Qt looks up its
    // fallbacks for every script when it opens a font anew); and, read once
    // from the face, the glyphs that shaping may replace or move.
    struct Glyphs
    {
        QList<quint32> list;
        // Shaping leaves them alone, and their advances are Qt's.
        bool unshaped = false;
    };
    struct Texts
    {
        QHash<QString, std::optional<Glyphs>> glyphs;
        QRawFont face;
        bool kerning = false;
        bool read = false;
        ShapedGlyphs shaped;
        // The free glyphs that Qt's shaping gave their own advances in a
        // text learnt.
        QSet<quint32> confirmed;
    };
    // By the font without its size, and with it.
    QHash<QString, std::shared_ptr<Texts>> m_texts;
    QHash<QString, std::shared_ptr<Face>> m_faces;

    static void readShaping(Texts& texts);
    static bool unshaped(Texts& texts, const QList<quint32>& glyphs);
};

struct TextAdvances::Face
{
    QRawFont font;
    QHash<quint32, qreal> advances;
    std::shared_ptr<Texts> texts;
};
