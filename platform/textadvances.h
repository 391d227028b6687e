#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <memory>
#include <optional>

// The advances of plain texts in unhinted fonts, shaped by Qt once whatever
// the sizes they are measured at. The line fitting measures every line at
// 100 points and at its own size, and shaping (HarfBuzz and the glyphs' metrics
// loaded afresh by Qt's FreeType engine) is nearly all of that cost.
//
// A text of ideographs, kana, digits, punctuation and spaces that the font's
// own face holds is made of the glyphs its character map gives, one each:
// where their advances at the size it was first measured at add up to what
// Qt's shaping gave, they are the glyphs shaping chose. Unhinted, a glyph's
// advance at any size is the font engine's figure for that glyph and size,
// kept here once asked, and the text's advance their sum: what Qt's metrics
// give at that size, without shaping the text again. Any other text (Latin
// letters with their ligatures, marks, other scripts, a fallback face) is
// left to Qt's metrics at every size.
class TextAdvances
{
public:
    // One font at one pixel size, as a canvas keeps it with its font.
    struct Face;
    std::shared_ptr<Face> face(const QFont& font);

    // The advance in pixels of a text learnt before in the face's font at any
    // size; nothing for a text not learnt or not made of its glyphs alone.
    static std::optional<qreal> advance(Face& face, const QString& text);
    // The advance Qt's metrics gave for the text in the face.
    static void learn(Face& face, const QString& text, qreal measured);

private:
    // The texts learnt in a font at any size: their glyphs, or nothing; and
    // the font's own face, opened once at the first size asked (Qt looks up
    // its fallbacks for every script when it opens a font anew).
    struct Texts
    {
        QHash<QString, std::optional<QList<quint32>>> glyphs;
        QRawFont face;
    };
    // By the font without its size, and with it.
    QHash<QString, std::shared_ptr<Texts>> m_texts;
    QHash<QString, std::shared_ptr<Face>> m_faces;
};

struct TextAdvances::Face
{
    QRawFont font;
    QHash<quint32, qreal> advances;
    std::shared_ptr<Texts> texts;
};
