#include "platform/emboldening.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QPolygonF square(double left, double top, double side, bool clockwise)
{
    QPolygonF corners{{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}};
    if (!clockwise)
        std::reverse(corners.begin(), corners.end());
    corners.append(corners.first());
    return corners;
}

QRectF subpathBounds(const QPainterPath& path, int index)
{
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    return index < polygons.size() ? polygons[index].boundingRect() : QRectF();
}

} // namespace

TEST(Emboldening, GrowsRightAndUpAndNarrowsCounters)
{
    // A 100-unit square with a 40-unit counter, either way round (fonts wind
    // their outer contours one way or the other); y grows down.
    for (bool clockwise : {true, false}) {
        QPainterPath path;
        path.addPolygon(square(0, 0, 100, clockwise));
        path.closeSubpath();
        path.addPolygon(square(30, 30, 40, !clockwise));
        path.closeSubpath();
        const QPainterPath bold = emboldened(path, 10);
        ASSERT_EQ(bold.elementCount(), path.elementCount());
        const QRectF outer = subpathBounds(bold, 0);
        const QRectF counter = subpathBounds(bold, 1);
        // 10 wider and higher, the left and bottom edges kept.
        EXPECT_NEAR(outer.left(), 0, 1e-9) << clockwise;
        EXPECT_NEAR(outer.right(), 110, 1e-9) << clockwise;
        EXPECT_NEAR(outer.top(), -10, 1e-9) << clockwise;
        EXPECT_NEAR(outer.bottom(), 100, 1e-9) << clockwise;
        // The counter loses 5 on each side and moves with the rest.
        EXPECT_NEAR(counter.left(), 40, 1e-9) << clockwise;
        EXPECT_NEAR(counter.right(), 70, 1e-9) << clockwise;
        EXPECT_NEAR(counter.top(), 30, 1e-9) << clockwise;
        EXPECT_NEAR(counter.bottom(), 60, 1e-9) << clockwise;
    }
}

TEST(Emboldening, SharpTurnsAndRepeatedPointsStayInPlace)
{
    // A needle with a hairpin tip, closed by a curve whose first control
    // point repeats the point before it and whose end repeats the start.
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(200, 4);
    path.lineTo(0, 8);
    path.cubicTo(0, 8, -5, 0, 0, 0);
    const QPainterPath bold = emboldened(path, 6);
    const QRectF before = path.boundingRect();
    const QRectF after = bold.boundingRect();
    EXPECT_LT(after.right(), before.right() + 3 * 6);
    EXPECT_GT(after.left(), before.left() - 3 * 6);
    EXPECT_GT(after.top(), before.top() - 3 * 6);
    EXPECT_LT(after.bottom(), before.bottom() + 3 * 6);
    EXPECT_GT(after.height(), before.height());
    // The tip only moves with the whole; repeated points move with the ones
    // they repeat.
    EXPECT_EQ(QPointF(bold.elementAt(1)), QPointF(203, 1));
    EXPECT_EQ(QPointF(bold.elementAt(2)), QPointF(bold.elementAt(3)));
    EXPECT_EQ(QPointF(bold.elementAt(0)), QPointF(bold.elementAt(5)));
    // A path without area is left alone.
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(10, 0);
    EXPECT_EQ(emboldened(line, 6), line);
}
