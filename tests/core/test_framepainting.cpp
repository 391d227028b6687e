/*
 * Checks the geometry, pens and brushes of the page frame and background by painting them on
 * recording canvases and comparing the recorded shapes. FrameDocument supplies a document with
 * fixed text measures, print area and page metrics, so each expected box can be worked out by
 * hand. A test changes settings, then paints either on the printer's canvas or on a separate
 * preview canvas. Sizes are worked out in printer pixels first; the preview cases then add the
 * physical offset to positions and scale everything by PreviewRatio.
 */
#include "render/framepainting.h"

#include "layout/pagegeometry.h"
#include "render/target.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/testdocument.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using Shape = RecordingCanvas::ShapeCall;

// A document at 600 dpi whose printer records what is drawn on it and
// measures every text 1500 × 400 at 100 points. The print area and the page
// metrics are given directly.
struct FrameDocument : TestDocument
{
    // Not owned: the printer holds the canvas, so the pointer is good only while the printer keeps
    // it.
    RecordingCanvas* canvas = nullptr;

    explicit FrameDocument(PrintArea area = {0, 0, 4000, 2000}, int pageWidth = 4960, int pageHeight = 7016)
    {
        auto c = std::make_unique<RecordingCanvas>(600, 600);
        canvas = c.get();
        canvas->setFixedMetrics(1500, 400);
        printer.setCanvas(std::move(c));
        doc.printArea = area;
        doc.pageMetrics.DpiX = 600;
        doc.pageMetrics.DpiY = 600;
        doc.pageMetrics.PageWidth = pageWidth;
        doc.pageMetrics.PageHeight = pageHeight;
        // The frame is switched on with width "1", a tenth of a millimetre. At 600 dpi that is
        // 2.36, cut to 2 pixels, so a test that leaves the width alone gets a frame inset by 1.
        doc.settings.Penline = true;
        doc.settings.penwidth.text = QStringLiteral("1");
    }
    Target printerTarget() { return {Target::Kind::Printer, *canvas}; }
    QVector<Shape> paintFrame()
    {
        // Clearing first lets a test paint the same document repeatedly and still count just the
        // shapes of the latest call.
        canvas->clear();
        PaintFrame(doc, printerTarget());
        return canvas->shapes;
    }
};

FrameBox boxOf(const Shape& s)
{
    return {s.left, s.top, s.right, s.bottom};
}

} // namespace

TEST(FrameRect, FollowsTheSizeSettingTowardsTheText)
{
    struct Case
    {
        const char* name;
        QStringList text;
        int position;
        int pageWidth;
        FrameBox expected;
    };
    // Print area (100, 50)–(4100, 2050); "abc" fits 266 points, 3990 × 1064,
    // centred at (105, 518).
    const Case cases[] = {
        {"at 100 % the print area", {QStringLiteral("abc")}, 100, 4960, {100, 50, 4100, 2050}},
        {"at 1 % just outside the text", {QStringLiteral("abc")}, 1, 4960, {105, 513, 4095, 1587}},
        {"half way", {QStringLiteral("abc")}, 50, 4960, {102, 284, 4098, 1816}},
        {"empty text", {}, 1, 4960, {100, 50, 4100, 2050}},
        {"one empty line", {QString()}, 1, 4960, {100, 50, 4100, 2050}},
        {"never past the page", {QStringLiteral("abc")}, 100, 3000, {100, 50, 2999, 2050}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDocument f({100, 50, 4100, 2050}, c.pageWidth);
        f.doc.settings.Memo1 = c.text;
        f.doc.settings.wakuset.position = c.position;
        // The point size does not move the frame.
        f.doc.settings.hani = 4;
        // At 20 points "abc" would measure only 300 × 80, yet the expected boxes remain those of
        // the 266-point fit.
        f.doc.settings.SEpoint.text = QStringLiteral("20");
        EXPECT_EQ(FrameRect(f.doc), c.expected);
    }
}

TEST(FrameRect, MeasuresInTheDocumentFont)
{
    FrameDocument f;
    f.doc.settings.Memo1 = {QStringLiteral("abc")};
    f.doc.settings.Font.Name = QStringLiteral("IPAMincho");
    f.doc.settings.Font.Style = FontStyle::Bold;
    // A different font is put on the canvas first, so the check fails if FrameRect measures with
    // whatever font it finds there.
    f.canvas->setFontName(QStringLiteral("DejaVu Sans"));
    FrameRect(f.doc);
    EXPECT_EQ(f.canvas->font().name, QStringLiteral("IPAMincho"));
    EXPECT_EQ(f.canvas->font().style, FontStyles(FontStyle::Bold));
}

TEST(PaintFrame, LineWidthInPrinterPixels)
{
    struct Case
    {
        QString width;
        int style;
        int lw;
    };
    // The width is in tenths of a millimetre and the pixels are truncated: 30 gives 3 × 600 / 25.4
    // = 70.87, so 70. The result never drops below 1, which is what "0" shows.
    const Case cases[] = {
        {QStringLiteral("10"), 0, 23}, // 1 mm: Trunc(23.62)
        {QStringLiteral("30"), 2, 1}, // broken kinds are 1 pixel wide
        {QStringLiteral("30"), 1, 1},
        {QStringLiteral("30"), 4, 1},
        {QStringLiteral("30"), 6, 70}, // an unknown kind is solid
        {QString(), 0, 2}, // empty reads as 1
        {QStringLiteral("0"), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width.toStdString() << " style " << c.style);
        FrameDocument f;
        f.doc.settings.penwidth.text = c.width;
        f.doc.settings.penstyle = c.style;
        EXPECT_EQ(FrameLineWidth(f.doc), c.lw);
        const QVector<Shape> shapes = f.paintFrame();
        ASSERT_EQ(shapes.size(), 1);
        EXPECT_EQ(shapes[0].kind, Shape::Kind::Rectangle);
        EXPECT_EQ(shapes[0].penWidth, c.lw);
        // The pen straddles the edge of its box, so the box moves in by half the width to keep the
        // stroke inside the print area. With 23 pixels h is 11 and the box (11, 11, 3989, 1989); a
        // 1-pixel line is not moved.
        const int h = c.lw / 2;
        EXPECT_EQ(boxOf(shapes[0]), (FrameBox{h, h, 4000 - h, 2000 - h}));
    }
}

TEST(PaintFrame, PenKindsAndColours)
{
    struct Case
    {
        int style;
        PenKind pen;
        int color;
        ColorValue value;
    };
    // Colour 15 takes the document's custom pen colour, and the indexes -1 and 16 on either side
    // of the list fall back to black. A negative style draws solid, as an unknown positive one
    // does.
    const Case cases[] = {
        {0, PenKind::Solid, 9, 0x000000FF},      {1, PenKind::Dash, 15, 0x00123456},
        {2, PenKind::Dot, -1, 0x00000000},       {3, PenKind::DashDot, 16, 0x00000000},
        {4, PenKind::DashDotDot, 0, 0x00000000}, {-1, PenKind::Solid, 11, 0x00FF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        FrameDocument f;
        f.doc.CustomPenColor = 0x00123456;
        f.doc.settings.penstyle = c.style;
        f.doc.settings.pencolor = c.color;
        const QVector<Shape> shapes = f.paintFrame();
        ASSERT_EQ(shapes.size(), 1);
        EXPECT_EQ(shapes[0].pen, c.pen);
        EXPECT_EQ(shapes[0].penColor, c.value);
    }
}

TEST(PaintFrame, FillPatternAndColour)
{
    struct Case
    {
        bool fill;
        int style;
        int color;
        BrushKind brush;
        ColorValue value;
    };
    // The fallbacks differ from those of the pen: a colour index of -1 fills white here, not
    // black. With Penbrush off, the style and colour settings have no effect.
    const Case cases[] = {
        {false, 0, 9, BrushKind::Hollow, 0},
        {true, 0, 9, BrushKind::Solid, 0x000000FF},
        {true, 1, 15, BrushKind::BDiagonal, 0x00654321},
        {true, 2, -1, BrushKind::FDiagonal, 0x00FFFFFF},
        {true, 6, 11, BrushKind::Vertical, 0x00FF0000},
        {true, 7, 11, BrushKind::Hollow, 0}, // "透過": no fill
        {true, 8, 11, BrushKind::Solid, 0x00FF0000}, // out of the list: solid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill << " " << c.style);
        FrameDocument f;
        f.doc.CustomBrushColor = 0x00654321;
        f.doc.settings.Penbrush = c.fill;
        f.doc.settings.brushstyle = c.style;
        f.doc.settings.brushcolor = c.color;
        const QVector<Shape> shapes = f.paintFrame();
        ASSERT_EQ(shapes.size(), 1);
        EXPECT_EQ(shapes[0].brush, c.brush);
        // A hollow brush paints nothing, so its colour is left open.
        if (c.brush != BrushKind::Hollow) {
            EXPECT_EQ(shapes[0].brushColor, c.value);
        }
    }
}

TEST(PaintFrame, DoubleLineDrawsAThinLineThreeMillimetresInside)
{
    // Width 30 at 600 dpi: lw 70, thin 23, gap 71 + 23.
    struct Case
    {
        int waku;
        Shape::Kind kind;
    };
    // The gap is the same for every shape: 3 mm is 70.87, rounded to 71, plus the thin line's 23
    // (a third of 70), makes 94.
    const Case cases[] = {
        {0, Shape::Kind::Rectangle},
        {2, Shape::Kind::RoundRect},
        {4, Shape::Kind::Ellipse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waku);
        FrameDocument f;
        f.doc.settings.Memo1 = {QStringLiteral("abc"), QStringLiteral("abc")};
        f.doc.settings.penwidth.text = QStringLiteral("30");
        // Style 5 is the double line, the one kind here that records two shapes per frame.
        f.doc.settings.penstyle = 5;
        f.doc.settings.waku = c.waku;
        f.doc.settings.Penbrush = true;
        f.doc.settings.brushstyle = 3;
        const QVector<Shape> shapes = f.paintFrame();
        // The outer shape comes first. Both carry the fill, so with a solid brush the reverse
        // order would paint over the inner line.
        ASSERT_EQ(shapes.size(), 2);
        EXPECT_EQ(shapes[0].kind, c.kind);
        EXPECT_EQ(shapes[1].kind, c.kind);
        EXPECT_EQ(shapes[0].penWidth, 70);
        EXPECT_EQ(shapes[1].penWidth, 23);
        EXPECT_EQ(shapes[1].pen, PenKind::Solid);
        EXPECT_EQ(boxOf(shapes[0]), (FrameBox{35, 35, 3965, 1965}));
        // The gap is added to the outer box, which is already inset by 35, so the inner one is
        // (129, 129, 3871, 1871).
        EXPECT_EQ(boxOf(shapes[1]), (FrameBox{35 + 94, 35 + 94, 3965 - 94, 1965 - 94}));
        EXPECT_EQ(shapes[1].brush, BrushKind::Cross); // the fill stays
        if (c.kind == Shape::Kind::RoundRect) {
            // Corner: Round(4960 / 2 × 0.5) = 1240, less the gap inside.
            EXPECT_EQ(shapes[0].cornerWidth, 1240);
            EXPECT_EQ(shapes[1].cornerWidth, 1240 - 94);
            EXPECT_EQ(shapes[1].cornerHeight, 1240 - 94);
        }
    }
}

TEST(PaintFrame, RoundedCornersFollowTheLineCount)
{
    // The corner is half of the page width divided by the number of lines: 4800 / 4 × 0.5 = 600.
    // It depends on the page, not on the frame's own size, so the squared shape 3 gets the same
    // corner as shape 2.
    FrameDocument f({0, 0, 4000, 2000}, 4800);
    f.doc.settings.Memo1 = QStringList(4, QStringLiteral("abc"));
    for (int waku : {2, 3}) {
        f.doc.settings.waku = waku;
        const QVector<Shape> shapes = f.paintFrame();
        ASSERT_EQ(shapes.size(), 1);
        EXPECT_EQ(shapes[0].kind, Shape::Kind::RoundRect);
        EXPECT_EQ(shapes[0].cornerWidth, 600);
        EXPECT_EQ(shapes[0].cornerHeight, 600);
    }
}

TEST(PaintFrame, SquareShapesAreSquareInPhysicalLength)
{
    struct Case
    {
        const char* name;
        int waku;
        int dpiX, dpiY;
        PrintArea area;
        Shape::Kind kind;
        FrameBox expected;
    };
    // The shorter physical side sets the size, and the rest is split evenly. For the first case
    // the inset leaves 4498 × 6498, so 2000 rows are spare and the top is 1 + 1000 = 1001. At 600
    // × 300 dpi, 4000 pixels across are 6.67 inches, which is 2000 rows down; the 2000 left over
    // put the top at 1000. An unknown shape number is drawn as a plain rectangle and is not
    // squared.
    const Case cases[] = {
        // A4 portrait area at 600 dpi; a 1-pixel-ish line (lw 2) insets by 1:
        // a circle of 4498, centred vertically.
        {"circle", 5, 600, 600, {0, 0, 4500, 6500}, Shape::Kind::Ellipse, {1, 1001, 4499, 5499}},
        {"square", 1, 600, 600, {0, 0, 4500, 6500}, Shape::Kind::Rectangle, {1, 1001, 4499, 5499}},
        {"round square", 3, 600, 600, {0, 0, 6500, 4500}, Shape::Kind::RoundRect, {1001, 1, 5499, 4499}},
        // 600 × 300 dpi: equal in inches, twice as many pixels across as down
        // (lw is 1 at 300 dpi: no inset).
        {"circle at 600 × 300", 5, 600, 300, {0, 0, 4000, 4000}, Shape::Kind::Ellipse, {0, 1000, 4000, 3000}},
        {"rectangle stays", 0, 600, 300, {0, 0, 4000, 4000}, Shape::Kind::Rectangle, {0, 0, 4000, 4000}},
        {"unknown shape", 9, 600, 600, {0, 0, 4500, 6500}, Shape::Kind::Rectangle, {1, 1, 4499, 6499}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDocument f(c.area);
        // The resolution lives both in the printer's caps and in the page metrics, so a case sets
        // the two alike. The mixed case expects no inset, which means the line width follows the
        // vertical 300 dpi: 1.18 is cut to 1.
        f.printer.setDeviceCap(DeviceCap::LogPixelsX, c.dpiX);
        f.printer.setDeviceCap(DeviceCap::LogPixelsY, c.dpiY);
        f.doc.pageMetrics.DpiX = c.dpiX;
        f.doc.pageMetrics.DpiY = c.dpiY;
        f.doc.settings.waku = c.waku;
        const QVector<Shape> shapes = f.paintFrame();
        ASSERT_EQ(shapes.size(), 1);
        EXPECT_EQ(shapes[0].kind, c.kind);
        EXPECT_EQ(boxOf(shapes[0]), c.expected);
    }
}

TEST(PaintFrame, OffDrawsNothing)
{
    FrameDocument f;
    f.doc.settings.Penline = false;
    EXPECT_TRUE(f.paintFrame().isEmpty());
}

// A dashed frame is 1 printer pixel wide, with dashes as long on paper as the
// preview's are on a screen.
TEST(PaintFrame, DashesOnPaperAreAsLongAsOnTheScreen)
{
    // The scale is printer dpi over screen dpi: 600 / 96 = 6.25 and 600 / 120 = 5.
    const struct
    {
        int printerDpi;
        int screenDpi;
        double scale;
    } cases[] = {{600, 96, 6.25}, {300, 96, 3.125}, {600, 120, 5.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.printerDpi << " dpi, screen " << c.screenDpi);
        FrameDocument f;
        // Only the cap changes and the page metrics stay at 600, so the expected 3.125 shows that
        // the dash length goes by the cap.
        f.printer.setDeviceCap(DeviceCap::LogPixelsY, c.printerDpi);
        f.view.dpi = c.screenDpi;
        f.doc.settings.penstyle = 1;
        // A ratio other than 1 shows that the preview's zoom does not enter the dash scale on
        // either surface.
        f.doc.PreviewRatio = 0.1;
        const QVector<Shape> shapes = f.paintFrame();
        ASSERT_EQ(shapes.size(), 1);
        EXPECT_EQ(shapes[0].penWidth, 1);
        EXPECT_DOUBLE_EQ(shapes[0].dashScale, c.scale);
        // Once the frame is drawn, other lines are Qt's again.
        EXPECT_EQ(f.canvas->dashScale(), 1.0);

        // The preview is already at screen resolution, so its dashes keep Qt's own length.
        RecordingCanvas preview(96, 96);
        PaintFrame(f.doc, {Target::Kind::Preview, preview});
        ASSERT_EQ(preview.shapes.size(), 1);
        EXPECT_EQ(preview.shapes[0].dashScale, 1.0);
    }
}

TEST(PaintFrame, PreviewMapsPositionsAndLengths)
{
    FrameDocument f;
    f.doc.pageMetrics.PhysOffsetX = 100;
    f.doc.pageMetrics.PhysOffsetY = 60;
    f.doc.PreviewRatio = 0.1;
    f.doc.settings.Memo1 = {QStringLiteral("abc")};
    f.doc.settings.penwidth.text = QStringLiteral("30");
    f.doc.settings.penstyle = 5;
    f.doc.settings.waku = 2;
    RecordingCanvas preview(96, 96);
    PaintFrame(f.doc, {Target::Kind::Preview, preview});
    ASSERT_EQ(preview.shapes.size(), 2);
    // Outer (35, 35, 3965, 1965), lw 70; inner 94 further in, lw 23.
    const Shape& outer = preview.shapes[0];
    // Positions add the physical offset before scaling, and fractions are cut: (35 + 100) × 0.1 =
    // 13.5 gives 13, and (1965 + 60) × 0.1 = 202.5 gives 202. Pen widths and corners are lengths
    // and take no offset, so 70 becomes 7.
    EXPECT_EQ(boxOf(outer), (FrameBox{13, 9, 406, 202}));
    EXPECT_EQ(outer.penWidth, 7);
    EXPECT_EQ(outer.cornerWidth, 248); // ToPreview(Round(4960 × 0.5))
    const Shape& inner = preview.shapes[1];
    EXPECT_EQ(boxOf(inner), (FrameBox{22, 18, 397, 193}));
    EXPECT_EQ(inner.penWidth, 2);
    // The gap comes off in printer pixels before the mapping: (2480 − 94) × 0.1 = 238.6, cut to
    // 238. Taking a mapped gap of 9 from 248 would give 239.
    EXPECT_EQ(inner.cornerWidth, 238);
    // Nothing of it reaches the printer's surface.
    EXPECT_TRUE(f.canvas->shapes.isEmpty());
}

TEST(PaintFrame, PreviewPenIsAtLeastOnePixel)
{
    FrameDocument f;
    // The default line of 2 pixels becomes 0.1 at this ratio and would be cut to 0, so the lower
    // limit has to lift it to 1.
    f.doc.PreviewRatio = 0.05;
    RecordingCanvas preview(96, 96);
    PaintFrame(f.doc, {Target::Kind::Preview, preview});
    ASSERT_EQ(preview.shapes.size(), 1);
    EXPECT_EQ(preview.shapes[0].penWidth, 1);
}

TEST(PaintBackground, FillsThePrintAreaWithoutOutline)
{
    struct Case
    {
        bool on;
        int style;
        int color;
        BrushKind brush;
        ColorValue value;
    };
    // Unlike the frame's fill, a style outside the list leaves the background hollow instead of
    // solid, while a colour outside it gives white. A hollow style still records a fill call with
    // its colour, so one shape is expected in every case.
    const Case cases[] = {
        {true, 0, 9, BrushKind::Solid, 0x000000FF},
        {true, 3, 15, BrushKind::Cross, 0x00ABCDEF},
        {true, 5, 99, BrushKind::Horizontal, 0x00FFFFFF},
        {true, 7, 9, BrushKind::Hollow, 0x000000FF}, // "透過"
        {true, -1, 9, BrushKind::Hollow, 0x000000FF}, // out of the list: no fill
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        FrameDocument f({100, 50, 4100, 2050});
        f.doc.CustomBackgroundColor = 0x00ABCDEF;
        f.doc.settings.BG = c.on;
        f.doc.settings.BGstyle = c.style;
        f.doc.settings.BGcolor = c.color;
        PaintBackground(f.doc, f.printerTarget());
        ASSERT_EQ(f.canvas->shapes.size(), 1);
        const Shape& s = f.canvas->shapes[0];
        EXPECT_EQ(s.kind, Shape::Kind::Fill);
        // There is no inset here: without a pen no stroke could reach past the edge, so the fill
        // covers the print area exactly.
        EXPECT_EQ(boxOf(s), (FrameBox{100, 50, 4100, 2050}));
        EXPECT_EQ(s.brush, c.brush);
        EXPECT_EQ(s.brushColor, c.value);
        EXPECT_EQ(s.pen, PenKind::None);
    }
    // BG is not set on this document, so it also pins down that a new document starts without a
    // background.
    FrameDocument off;
    PaintBackground(off.doc, off.printerTarget());
    EXPECT_TRUE(off.canvas->shapes.isEmpty());
}

TEST(PaintBackground, PreviewMapsThePrintArea)
{
    FrameDocument f({100, 50, 4100, 2050});
    f.doc.pageMetrics.PhysOffsetX = 100;
    f.doc.pageMetrics.PhysOffsetY = 60;
    f.doc.PreviewRatio = 0.1;
    f.doc.settings.BG = true;
    RecordingCanvas preview(96, 96);
    PaintBackground(f.doc, {Target::Kind::Preview, preview});
    ASSERT_EQ(preview.shapes.size(), 1);
    // The offset is added before scaling, as for the frame: (100 + 100) × 0.1 = 20 on the left and
    // (2050 + 60) × 0.1 = 211 at the bottom.
    EXPECT_EQ(boxOf(preview.shapes[0]), (FrameBox{20, 11, 420, 211}));
}
