#include "platform/canvas.h"

#include <QPainter>

// Pens, brushes and the shapes of a drawing surface.

void Canvas::setPen(PenKind kind, int width, ColorValue color)
{
    m_penKind = kind;
    m_penWidth = width;
    m_penColor = color;
}

void Canvas::setBrush(BrushKind kind, ColorValue color)
{
    m_brushKind = kind;
    m_brushColor = color;
}

void Canvas::rectangle(int l, int t, int r, int b)
{
    if (m_painter)
        m_painter->drawRect(l, t, r - l - 1, b - t - 1);
}

void Canvas::roundRect(int l, int t, int r, int b, int w, int h)
{
    if (m_painter)
        m_painter->drawRoundedRect(QRectF(l, t, r - l - 1, b - t - 1), w / 2.0, h / 2.0, Qt::AbsoluteSize);
}

void Canvas::ellipse(int l, int t, int r, int b)
{
    if (m_painter)
        m_painter->drawEllipse(QRectF(l, t, r - l - 1, b - t - 1));
}

void Canvas::fillRect(const QRect& rect)
{
    if (m_painter)
        m_painter->fillRect(rect, toQColor(m_brushColor));
}
