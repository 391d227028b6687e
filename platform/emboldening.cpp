#include "platform/emboldening.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <cmath>

namespace {

// One contour: the indexes of its elements, in order, with points that
// repeat the one before (the closing point, degenerate control points)
// folded into it.
struct Contour
{
    QList<int> first; // the first element of each distinct point
    QList<int> pointOf; // for each element of the contour, its distinct point
    int start = 0;
};

double cross(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

QPointF unit(const QPointF& v, double length)
{
    return length > 0 ? v / length : QPointF();
}

// The moves of a contour's points. `outwardSign` turns a direction d into
// its outward normal sign · (d.y, −d.x).
QList<QPointF> shifts(const QList<QPointF>& points, double half, double outwardSign)
{
    const qsizetype n = points.size();
    QList<QPointF> result(n);
    if (n < 3)
        return result;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF before = points[i] - points[(i + n - 1) % n];
        const QPointF after = points[(i + 1) % n] - points[i];
        const double lengthIn = std::hypot(before.x(), before.y());
        const double lengthOut = std::hypot(after.x(), after.y());
        const QPointF a = unit(before, lengthIn);
        const QPointF b = unit(after, lengthOut);
        // 1 + cos of the turn: 2 going straight on, 0 turning right back.
        const double d = 1.0 + a.x() * b.x() + a.y() * b.y();
        // Hairpin turns (beyond about 150°) would send the point far away.
        if (d < 1.0 / 16.0)
            continue;
        const QPointF normals = outwardSign * QPointF(a.y() + b.y(), -(a.x() + b.x()));
        // Moving both edges out by `half` shortens them at a concave turn by
        // half · q / d; never by more than the shorter edge.
        const double q = -outwardSign * cross(a, b);
        const double shortest = std::min(lengthIn, lengthOut);
        if (half * q <= shortest * d)
            result[i] = normals * (half / d);
        else
            result[i] = normals * (shortest / q);
    }
    return result;
}

} // namespace

QPainterPath emboldened(const QPainterPath& outline, double strength)
{
    QPainterPath result = outline;
    const double half = strength / 2.0;
    const int count = outline.elementCount();
    if (count == 0 || !(half > 0))
        return result;

    // The contours, and the sign of the area they enclose together: holes run
    // against the outer contours, so one sign tells every contour's outside.
    QList<Contour> contours;
    double area = 0;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        if (e.isMoveTo() || contours.isEmpty()) {
            contours.append(Contour{});
            contours.last().start = i;
        }
        Contour& contour = contours.last();
        const QPointF p(e.x, e.y);
        const bool repeats = !contour.first.isEmpty()
            && QPointF(outline.elementAt(contour.first.last()).x, outline.elementAt(contour.first.last()).y)
                == p;
        if (!repeats)
            contour.first.append(i);
        contour.pointOf.append(int(contour.first.size()) - 1);
    }
    for (Contour& contour : contours) {
        // A closing point on the starting one is the same point.
        if (contour.first.size() > 1) {
            const QPainterPath::Element head = outline.elementAt(contour.first.first());
            const QPainterPath::Element tail = outline.elementAt(contour.first.last());
            if (head.x == tail.x && head.y == tail.y) {
                const int last = int(contour.first.size()) - 1;
                contour.first.removeLast();
                for (int& point : contour.pointOf)
                    if (point == last)
                        point = 0;
            }
        }
        for (qsizetype k = 0; k < contour.first.size(); ++k) {
            const QPainterPath::Element p = outline.elementAt(contour.first[k]);
            const QPainterPath::Element q = outline.elementAt(contour.first[(k + 1) % contour.first.size()]);
            area += p.x * q.y - q.x * p.y;
        }
    }
    if (area == 0)
        return result;
    const double outwardSign = area > 0 ? 1.0 : -1.0;

    for (const Contour& contour : contours) {
        QList<QPointF> points;
        points.reserve(contour.first.size());
        for (int index : contour.first)
            points.append(QPointF(outline.elementAt(index).x, outline.elementAt(index).y));
        const QList<QPointF> moves = shifts(points, half, outwardSign);
        for (qsizetype k = 0; k < contour.pointOf.size(); ++k) {
            const int element = contour.start + int(k);
            const QPointF moved
                = points[contour.pointOf[k]] + moves[contour.pointOf[k]] + QPointF(half, -half);
            result.setElementPositionAt(element, moved.x(), moved.y());
        }
    }
    return result;
}
