/*
 * Derives the vertical positions of the underline and strike-out once from a font's metrics, then
 * paints each enabled line as a filled rectangle.
 */
#include "platform/textdecoration.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

TextDecoration TextDecoration::of(const QFontMetricsF& metrics, bool underline, bool strikeOut)
{
    TextDecoration result;
    const qreal ascent = metrics.ascent();
    result.lineWidth = std::max<qreal>(1.0, metrics.lineWidth());
    // With ascent 12, descent 4 and underline position 1.2, the centre is 12 + min(2.5, 3.5) =
    // 14.5, filling 14 to 15.
    result.underlineCentre
        = ascent + std::min(std::ceil(metrics.underlinePos()) + 0.5, metrics.descent() - 0.5);
    result.strikeOutCentre = ascent - ascent / 3.0;
    result.underline = underline;
    result.strikeOut = strikeOut;
    return result;
}

void TextDecoration::draw(QPainter& painter, qreal width, const QColor& color) const
{
    if (underline)
        painter.fillRect(QRectF(0, underlineCentre - lineWidth / 2.0, width, lineWidth), color);
    if (strikeOut)
        painter.fillRect(QRectF(0, strikeOutCentre - lineWidth / 2.0, width, lineWidth), color);
}
