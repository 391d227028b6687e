#include "platform/canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>

// Pens, brushes and the shapes of a drawing surface.
//
// Every shape covers the pixels l … r − 1 and t … b − 1. The fill is the
// area (l, t)–(r, b) in pixel edges; the outline is stroked along the line
// through the centres of the outermost pixels (l + ½ … r − ½), so a 1-pixel
// pen lies exactly on the first and last covered column and row, and a wider
// pen spreads evenly to both sides of it. Shapes are drawn without
// antialiasing, as filled areas, so that which pixels are covered does not
// depend on the painter's line drawing rules.

namespace {

Qt::PenStyle penStyleOf(PenKind kind)
{
    switch (kind) {
    case PenKind::Solid:
        return Qt::SolidLine;
    case PenKind::Dash:
        return Qt::DashLine;
    case PenKind::Dot:
        return Qt::DotLine;
    case PenKind::DashDot:
        return Qt::DashDotLine;
    case PenKind::DashDotDot:
        return Qt::DashDotDotLine;
    case PenKind::None:
        break;
    }
    return Qt::NoPen;
}

Qt::BrushStyle brushStyleOf(BrushKind kind)
{
    switch (kind) {
    case BrushKind::Solid:
        return Qt::SolidPattern;
    case BrushKind::BDiagonal:
        return Qt::BDiagPattern;
    case BrushKind::FDiagonal:
        return Qt::FDiagPattern;
    case BrushKind::Cross:
        return Qt::CrossPattern;
    case BrushKind::DiagCross:
        return Qt::DiagCrossPattern;
    case BrushKind::Horizontal:
        return Qt::HorPattern;
    case BrushKind::Vertical:
        return Qt::VerPattern;
    case BrushKind::Hollow:
        break;
    }
    return Qt::NoBrush;
}

// The painter's state is the caller's; shapes leave it as they found it.
class ShapeScope
{
public:
    explicit ShapeScope(QPainter& painter)
        : m_painter(painter)
    {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::NonCosmeticBrushPatterns, false);
        // Hatches paint their lines only.
        m_painter.setBackgroundMode(Qt::TransparentMode);
    }
    ~ShapeScope() { m_painter.restore(); }
    ShapeScope(const ShapeScope&) = delete;
    ShapeScope& operator=(const ShapeScope&) = delete;

private:
    QPainter& m_painter;
};

} // namespace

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

QBrush Canvas::qbrush() const
{
    const Qt::BrushStyle style = brushStyleOf(m_brushKind);
    if (style == Qt::NoBrush)
        return QBrush();
    QBrush brush(toQColor(m_brushColor), style);
    // Hatches are laid out in device pixels from the device's origin, whatever
    // the painter's scale and translation.
    if (style != Qt::SolidPattern && m_painter)
        brush.setTransform(m_painter->worldTransform().inverted());
    return brush;
}

void Canvas::paintShape(const QPainterPath& area, const QPainterPath& outline)
{
    if (!m_painter)
        return;
    ShapeScope scope(*m_painter);
    const QBrush brush = qbrush();
    if (brush.style() != Qt::NoBrush)
        m_painter->fillPath(area, brush);
    const Qt::PenStyle style = penStyleOf(m_penKind);
    if (style == Qt::NoPen)
        return;
    QPainterPathStroker stroker;
    stroker.setWidth(std::max(1, m_penWidth));
    if (style != Qt::SolidLine && m_dashScale != 1.0) {
        QList<qreal> pattern = QPen(style).dashPattern();
        for (qreal& length : pattern)
            length *= m_dashScale;
        stroker.setDashPattern(pattern);
    } else {
        stroker.setDashPattern(style);
    }
    if (style == Qt::SolidLine && m_penWidth > 1) {
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
    } else {
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
    }
    m_painter->fillPath(stroker.createStroke(outline), toQColor(m_penColor));
}

void Canvas::rectangle(int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    QPainterPath area;
    area.addRect(QRectF(l, t, r - l, b - t));
    QPainterPath outline;
    outline.addRect(QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1));
    paintShape(area, outline);
}

void Canvas::roundRect(int l, int t, int r, int b, int w, int h)
{
    if (r <= l || b <= t)
        return;
    // Without a corner ellipse the corners are square.
    const double rx = w > 0 && h > 0 ? w / 2.0 : 0.0;
    const double ry = w > 0 && h > 0 ? h / 2.0 : 0.0;
    QPainterPath area;
    area.addRoundedRect(QRectF(l, t, r - l, b - t), rx, ry, Qt::AbsoluteSize);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1), rx, ry, Qt::AbsoluteSize);
    paintShape(area, outline);
}

void Canvas::ellipse(int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    QPainterPath area;
    area.addEllipse(QRectF(l, t, r - l, b - t));
    QPainterPath outline;
    outline.addEllipse(QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1));
    paintShape(area, outline);
}

void Canvas::fillRect(const QRect& rect)
{
    if (!m_painter || rect.isEmpty())
        return;
    const QBrush brush = qbrush();
    if (brush.style() == Qt::NoBrush)
        return;
    ShapeScope scope(*m_painter);
    m_painter->fillRect(rect, brush);
}
