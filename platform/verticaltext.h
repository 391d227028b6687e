#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;
struct BoldOverhang;

// Vertical writing in a horizontal line, as the "@" faces set it: the line
// runs left to right and reads as a column once the sheet is turned a quarter
// turn clockwise. Each character is placed by its Unicode Vertical_Orientation:
// upright characters (kana, kanji, full-width forms) are turned 90° counter-
// clockwise in their em box and advance by the em; characters that have a
// vertical form (brackets, "ー", "、", "。", small kana) use the font's
// vertical alternate, turned the same way; Latin letters, half-width forms and
// transformed characters without an alternate stay as they are. The cell
// height is that of the plain face, which measures it as usual.
//
// The fonts passed in are the plain face (without the "@"), pixel-sized.
// Everything expensive (shaping, the font's vertical alternates) is cached
// per font and text, so drawing the same text many times costs little.
// User-interface thread only.

// True for a face name that asks for vertical writing.
bool isVerticalFace(const QString& faceName);

// The advance of a text along the line.
qreal verticalTextWidth(const QFont& font, const QString& text);
// How far a synthetic bold reaches past that advance: a turned glyph grows
// towards the start of the line, one as it is towards the end.
BoldOverhang verticalBoldOverhang(const QFont& font, const QString& text);

// Draws the text with its cell's top-left corner at topLeft, in color, with a
// transparent background. Underline and strike-out run along the whole text.
// With boldOutlineOnVector false, a synthetic bold is Qt's own except on images
// (see PreparedGlyphRun).
void drawVerticalText(QPainter& painter, const QPointF& topLeft, const QFont& font, const QColor& color,
                      const QString& text, bool boldOutlineOnVector = true);
