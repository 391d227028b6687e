#pragma once

#include <QColor>

class QFontMetricsF;
class QPainter;

// Underline and strike-out of a text drawn glyph by glyph, where Qt draws
// them for its face: figures from the top of the text cell.
struct TextDecoration
{
    qreal underlineCentre = 0;
    qreal strikeOutCentre = 0;
    qreal lineWidth = 1;
    bool underline = false;
    bool strikeOut = false;

    static TextDecoration of(const QFontMetricsF& metrics, bool underline, bool strikeOut);

    // Draws the lines from x = 0 to width with the cell's top at y = 0.
    void draw(QPainter& painter, qreal width, const QColor& color) const;
};
