/*
 * Draws rectangles, ellipses, round rectangles and fills through a Canvas and checks the resulting
 * pixels: the extent of a shape, its joins, dash patterns and hatches. A test sets pen and brush
 * on a Sheet, draws, and then calls finish() to get the image. The ground is red and the inks are
 * black and blue, so inkBounds can tell drawn pixels from untouched ones. Right and bottom edges
 * are exclusive: a shape from 40 to 140 inks columns 40 to 139.
 */
#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A ColorValue holds blue in its high byte and red in its low one, the reverse of QRgb. These
// constants go to the canvas, while the checks compare pixels with qRgb().
constexpr ColorValue Black = 0x00000000;
constexpr ColorValue Blue = 0x00FF0000;
const QRgb Red = qRgb(255, 0, 0);

// A canvas drawing on an image filled with red (so that what is left alone
// shows), optionally through a scaled and translated painter.
struct Sheet
{
    // Declared before the painter and so destroyed after it; a painter must not outlive the image
    // it draws on.
    QImage image;
    QPainter painter;
    Canvas canvas{600, 600};

    explicit Sheet(int width = 200, int height = 200)
        : image(width, height, QImage::Format_RGB32)
    {
        // A new QImage has undefined contents, so the ground is laid before the painter starts.
        image.fill(Red);
        painter.begin(&image);
        canvas.setPainter(&painter);
    }
    QImage finish()
    {
        // Ends the drawing before the image is handed out, which makes finish() the last call on a
        // sheet.
        painter.end();
        return image;
    }
};

// The smallest rectangle holding every pixel that is not red.
QRect inkBounds(const QImage& image)
{
    // Starts out null, and a null rectangle united with a pixel gives just that pixel. An image
    // left wholly red therefore yields a null rectangle, which the hollow brush test relies on.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != Red)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

using Draw = std::function<void(Canvas&, int l, int t, int r, int b)>;
struct ShapeCase
{
    const char* name;
    Draw draw;
};
const ShapeCase shapes[] = {
    {"rectangle", [](Canvas& c, int l, int t, int r, int b) { c.rectangle(l, t, r, b); }},
    {"ellipse", [](Canvas& c, int l, int t, int r, int b) { c.ellipse(l, t, r, b); }},
    {"round rectangle", [](Canvas& c, int l, int t, int r, int b) { c.roundRect(l, t, r, b, 30, 20); }},
};

} // namespace

TEST(CanvasShapes, CoverLeftToRightMinusOne)
{
    struct PenCase
    {
        PenKind pen;
        int width;
        BrushKind brush;
        // For these odd widths it is (width − 1) / 2, since the pen is centred on the outermost
        // pixels: width 5 gives 2 and width 11 gives 5.
        int spread; // pixels beyond l … r − 1 on each side
    };
    const PenCase pens[] = {
        {PenKind::Solid, 1, BrushKind::Hollow, 0}, {PenKind::Solid, 1, BrushKind::Solid, 0},
        {PenKind::None, 1, BrushKind::Solid, 0},   {PenKind::Dash, 1, BrushKind::Hollow, 0},
        {PenKind::Solid, 5, BrushKind::Hollow, 2}, {PenKind::Solid, 11, BrushKind::Solid, 5},
    };
    for (const ShapeCase& shape : shapes)
        for (const PenCase& p : pens) {
            SCOPED_TRACE(testing::Message() << shape.name << ", pen " << int(p.pen) << " width " << p.width
                                            << ", brush " << int(p.brush));
            Sheet sheet;
            sheet.canvas.setPen(p.pen, p.width, Black);
            sheet.canvas.setBrush(p.brush, Blue);
            shape.draw(sheet.canvas, 40, 30, 140, 170);
            // A QRect made from two points includes both of them, hence 139 and 169 for the edges
            // 140 and 170. With the pen of width 5 the ink must span columns 38 to 141 and rows 28
            // to 171.
            EXPECT_EQ(inkBounds(sheet.finish()),
                      QRect(QPoint(40 - p.spread, 30 - p.spread), QPoint(139 + p.spread, 169 + p.spread)));
        }
}

TEST(CanvasShapes, OnePixelRectangleLiesOnTheOutermostPixels)
{
    Sheet sheet;
    sheet.canvas.setPen(PenKind::Solid, 1, Black);
    sheet.canvas.setBrush(BrushKind::Solid, Blue);
    // Covers columns 10 to 14 and rows 20 to 23. The outline takes the outermost pixels, which
    // leaves columns 11 to 13 of rows 21 and 22 to the brush.
    sheet.canvas.rectangle(10, 20, 15, 24);
    const QImage image = sheet.finish();
    for (int x = 10; x < 15; ++x) {
        EXPECT_EQ(image.pixel(x, 20), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(x, 23), qRgb(0, 0, 0));
    }
    for (int x = 11; x < 14; ++x)
        for (int y = 21; y < 23; ++y)
            EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 255));
}

TEST(CanvasShapes, WideSolidPensHaveRoundJoins)
{
    Sheet sheet;
    // Half of this pen reaches 10 pixels out from the edge, to column 40. Pixel (41, 41) lies
    // about 12.7 pixels from the corner point (50, 50), beyond a round join though a mitred one
    // would ink it; (45, 45) is only about 7 away.
    sheet.canvas.setPen(PenKind::Solid, 21, Black);
    sheet.canvas.setBrush(BrushKind::Hollow, Blue);
    sheet.canvas.rectangle(50, 50, 150, 150);
    const QImage image = sheet.finish();
    EXPECT_EQ(image.pixel(40, 100), qRgb(0, 0, 0)); // the outer edge of a side
    EXPECT_EQ(image.pixel(41, 41), Red); // the outer corner is rounded off
    EXPECT_EQ(image.pixel(45, 45), qRgb(0, 0, 0));
}

TEST(CanvasShapes, BrokenPensLeaveGaps)
{
    for (PenKind pen : {PenKind::Dash, PenKind::Dot, PenKind::DashDot, PenKind::DashDotDot}) {
        SCOPED_TRACE(int(pen));
        Sheet sheet;
        sheet.canvas.setPen(pen, 1, Black);
        sheet.canvas.setBrush(BrushKind::Hollow, Blue);
        sheet.canvas.rectangle(10, 10, 190, 190);
        const QImage image = sheet.finish();
        // Counts black pixels among the 180 of the top edge, columns 10 to 189. A count of 0 would
        // mean no line and 180 an unbroken one.
        int inked = 0;
        for (int x = 10; x < 190; ++x)
            inked += image.pixel(x, 10) == qRgb(0, 0, 0);
        EXPECT_GT(inked, 0);
        EXPECT_LT(inked, 180);
    }
}

// The lengths of the inked and the blank runs along the top edge.
QList<int> runsAlongTheTop(const QImage& image, int y, int from, int to)
{
    // A run is stored when the colour changes, so the last one, cut off by `to`, is left out. Two
    // black, one red, one black and two red pixels give 2, 1, 1.
    QList<int> runs;
    bool inked = image.pixel(from, y) == qRgb(0, 0, 0);
    int length = 0;
    for (int x = from; x < to; ++x) {
        const bool here = image.pixel(x, y) == qRgb(0, 0, 0);
        if (here != inked) {
            runs.append(length);
            length = 0;
            inked = here;
        }
        // Counted after the reset above, so the pixel that brings the change is the first of the
        // new run.
        ++length;
    }
    return runs;
}

TEST(CanvasShapes, DashesAreQtsTimesTheDashScale)
{
    // Qt's patterns in pen widths: dash 4, dot 1, gap 2.
    const struct
    {
        PenKind pen;
        QList<int> pattern;
    } cases[] = {
        {PenKind::Dash, {4, 2}},
        {PenKind::Dot, {1, 2}},
        {PenKind::DashDot, {4, 2, 1, 2}},
        {PenKind::DashDotDot, {4, 2, 1, 2, 1, 2}},
    };
    for (const auto& c : cases) {
        for (double scale : {1.0, 6.25}) {
            SCOPED_TRACE(testing::Message() << int(c.pen) << " at " << scale);
            Sheet sheet(600, 100);
            sheet.canvas.setPen(c.pen, 1, Black);
            sheet.canvas.setBrush(BrushKind::Hollow, Blue);
            sheet.canvas.setDashScale(scale);
            // The top edge lies on row 10 across the full width. Reading stops at column 590,
            // short of the right-hand corner.
            sheet.canvas.rectangle(0, 10, 600, 90);
            // The runs of the top edge after the first, which the corner cuts:
            // the pattern over and over, from some point of it on.
            const QList<int> runs = runsAlongTheTop(sheet.finish(), 10, 0, 590).mid(1);
            const qsizetype n = c.pattern.size();
            // The comparison below reads two whole periods, so it needs that many runs to index.
            ASSERT_GE(runs.size(), 2 * n);
            bool found = false;
            for (qsizetype phase = 0; phase < n && !found; ++phase) {
                found = true;
                // Compares two periods with the pattern begun at this phase, wrapping round its
                // end: phase 2 of dash-dot expects 1, 2, 4, 2. One pixel is allowed because scaled
                // lengths can be fractional, such as a gap of 2 × 6.25 = 12.5.
                for (qsizetype i = 0; i < 2 * n; ++i)
                    found = found && std::abs(runs[i] - c.pattern[(phase + i) % n] * scale) <= 1.0;
            }
            EXPECT_TRUE(found) << testing::PrintToString(runs.mid(0, 2 * n));
        }
    }
}

TEST(CanvasShapes, RoundRectWithoutCornersIsARectangle)
{
    // A corner size of zero and a negative one must both give the plain rectangle, pixel for
    // pixel.
    for (int corner : {0, -40}) {
        Sheet a;
        a.canvas.setPen(PenKind::Solid, 3, Black);
        a.canvas.setBrush(BrushKind::Solid, Blue);
        a.canvas.roundRect(20, 20, 120, 90, corner, corner);
        Sheet b;
        b.canvas.setPen(PenKind::Solid, 3, Black);
        b.canvas.setBrush(BrushKind::Solid, Blue);
        b.canvas.rectangle(20, 20, 120, 90);
        EXPECT_EQ(a.finish(), b.finish()) << corner;
    }
}

TEST(CanvasShapes, FillRectPaintsTheRectWithTheBrushOnly)
{
    Sheet sheet;
    sheet.canvas.setPen(PenKind::Solid, 9, Black);
    sheet.canvas.setBrush(BrushKind::Solid, Blue);
    // Unlike the shapes, this takes a position and a size. The ink must be columns 5 to 54 and
    // rows 6 to 45, with nothing added by the wide pen.
    sheet.canvas.fillRect(QRect(5, 6, 50, 40));
    const QImage image = sheet.finish();
    EXPECT_EQ(inkBounds(image), QRect(5, 6, 50, 40));
    EXPECT_EQ(image.pixel(5, 6), qRgb(0, 0, 255));
}

TEST(CanvasBrushes, HollowFillsNothing)
{
    Sheet sheet;
    sheet.canvas.setPen(PenKind::None, 1, Black);
    sheet.canvas.setBrush(BrushKind::Hollow, Blue);
    sheet.canvas.fillRect(QRect(0, 0, 100, 100));
    sheet.canvas.rectangle(0, 0, 100, 100);
    sheet.canvas.ellipse(0, 0, 100, 100);
    EXPECT_TRUE(inkBounds(sheet.finish()).isNull());
}

TEST(CanvasBrushes, HatchesRunInDevicePixelsAndLeaveTheGapsAlone)
{
    struct Case
    {
        BrushKind brush;
        // The crossed hatches have no single direction, so they step by their period of 8 instead.
        int stepX, stepY; // a hatch pixel continues at (x + stepX, y + stepY)
    };
    const Case cases[] = {
        {BrushKind::BDiagonal, 1, -1}, // "/"
        {BrushKind::FDiagonal, 1, 1}, // "\"
        {BrushKind::Horizontal, 1, 0}, {BrushKind::Vertical, 0, 1},
        {BrushKind::Cross, 0, 8},      {BrushKind::DiagCross, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.brush));
        Sheet plain(64, 64);
        plain.canvas.setBrush(c.brush, Blue);
        plain.canvas.fillRect(QRect(0, 0, 64, 64));
        const QImage image = plain.finish();

        int hatched = 0;
        // The margin of 8 keeps the neighbours read below inside the 64-pixel image: 55 + 8 is 63.
        for (int y = 8; y < 56; ++y)
            for (int x = 8; x < 56; ++x) {
                const QRgb p = image.pixel(x, y);
                ASSERT_TRUE(p == Red || p == qRgb(0, 0, 255));
                if (p == Red)
                    continue;
                ++hatched;
                EXPECT_EQ(image.pixel(x + c.stepX, y + c.stepY), p) << x << "," << y;
                EXPECT_EQ(image.pixel(x + 8, y), p); // 8-pixel period
                EXPECT_EQ(image.pixel(x, y + 8), p);
            }
        EXPECT_GT(hatched, 0);
        // Even a cross of one-pixel lines inks only 15 of 64 pixels, well below a third.
        EXPECT_LT(hatched, 48 * 48 / 3);

        // A scaled and translated painter draws the same device pixels.
        Sheet scaled(64, 64);
        // The transform is set after the canvas took the painter, so it has to count at drawing
        // time. The fill from (-2, -3) of size 40 covers device pixels from -1 to 78 both ways,
        // the whole image. A hatch that followed the transform would come out shifted and twice as
        // coarse.
        scaled.painter.translate(3, 5);
        scaled.painter.scale(2, 2);
        scaled.canvas.setBrush(c.brush, Blue);
        scaled.canvas.fillRect(QRect(-2, -3, 40, 40));
        EXPECT_EQ(scaled.finish(), image);
    }
}
