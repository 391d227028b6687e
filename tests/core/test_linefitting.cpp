#include "layout/linefitting.h"

#include "tests/support/recordingcanvas.h"
#include "tests/support/testdocument.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A document whose printer measures every text with fixed figures at 100
// points (scaled linearly at other sizes), on a print area of W × H.
struct FittingDocument : TestDocument
{
    RecordingCanvas* canvas = nullptr;

    FittingDocument(int width, int height, int left = 0, int top = 0)
    {
        auto c = std::make_unique<RecordingCanvas>(600, 600);
        canvas = c.get();
        printer.setCanvas(std::move(c));
        doc.printArea = {left, top, left + width, top + height};
    }
    // Every character 500 pixels wide and every line 400 high at 100 points.
    void measurePerCharacter()
    {
        canvas->setMetrics([](const QString& text, int points) {
            return QSize(500 * int(text.size()) * points / 100, 400 * points / 100);
        });
    }
};

} // namespace

TEST(FitLineSize, ScalesTheHundredPointMeasureToTheArea)
{
    struct Case
    {
        int width, height, percent, expected;
    };
    // 1500 × 400 at 100 points: 15 × 4 pixels per point.
    const Case cases[] = {
        {4000, 2000, 100, 266}, // by width: Trunc(4000 / 15)
        {4000, 2000, 50, 133}, // the percentage scales the whole size
        {4000, 2000, 200, 532}, {4000, 800, 100, 200}, // by height: 800 / 4
        {10, 10, 100, 0}, // too small: 0 points, used as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.percent);
        FittingDocument f(c.width, c.height);
        f.canvas->setFixedMetrics(1500, 400);
        f.doc.settings.Memo1 = {QStringLiteral("abc")};
        EXPECT_EQ(FitLineSize(f.doc, QStringLiteral("abc"), c.percent), c.expected);
        EXPECT_EQ(f.canvas->fontSize(), 100);
    }
}

TEST(FitLineSize, NothingMeasuredStillGivesAFiniteSize)
{
    FittingDocument f(4000, 2000);
    f.canvas->setFixedMetrics(0, 0);
    f.doc.settings.Memo1 = {QStringLiteral("abc")};
    // 0.01 pixel per point both ways.
    EXPECT_EQ(FitLineSize(f.doc, QStringLiteral("abc"), 100), 200000);
}

TEST(FitLineSize, AnEmptyLineIsMeasuredAsASpace)
{
    FittingDocument f(4000, 2000);
    f.measurePerCharacter();
    f.doc.settings.Memo1 = {QString()};
    EXPECT_EQ(FitLineSize(f.doc, QString(), 100), FitLineSize(f.doc, QStringLiteral(" "), 100));
    EXPECT_EQ(FitLineSize(f.doc, QString(), 100), 500); // by height: 2000 / 4
}

TEST(LinePosition, CentresEachLineInItsBand)
{
    struct Case
    {
        int lines, spacing, lineNumber, size, x, y;
    };
    // Print area (100, 50)–(4100, 2050); 1500 × 400 at 100 points.
    const Case cases[] = {
        // One band of 2000: the cell of 400 in its middle.
        {1, 0, 1, 100, 1350, 850},
        // Two lines and a spacing of 50: R = 3, P = 666.67, E = 333.33.
        {2, 50, 1, 100, 1350, 516},
        {2, 50, 2, 100, 1350, 1183},
        // No spacing: P = H / N and no extra bands.
        {4, 0, 1, 100, 1350, 100},
        {4, 0, 4, 100, 1350, 1600},
        // A cell taller than its band: the negative half difference is
        // truncated toward zero (-866.67 gives -866).
        {3, 0, 1, 600, (4000 - 9000) / 2 + 100, 50 - 866},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.lines << " lines, spacing " << c.spacing << ", line " << c.lineNumber);
        FittingDocument f(4000, 2000, 100, 50);
        f.canvas->setFixedMetrics(1500, 400);
        f.doc.settings.Memo1 = QStringList(c.lines, QStringLiteral("abc"));
        f.doc.settings.cbaiH.position = c.spacing;
        const LinePoint p = LinePosition(f.doc, QStringLiteral("abc"), c.size, c.lineNumber);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(f.canvas->fontSize(), c.size);
    }
}

TEST(LinePosition, BandsWithSpacingLeaveEqualEmptyBandsAboveAndBelow)
{
    FittingDocument f(4000, 3000, 0, 0);
    f.canvas->setFixedMetrics(1500, 400);
    f.doc.settings.Memo1 = {QStringLiteral("abc"), QStringLiteral("abc")};
    f.doc.settings.cbaiH.position = 50;
    // R = 3, P = 1000, E = 500: bands 500–1500 and 1500–2500.
    EXPECT_EQ(LinePosition(f.doc, QStringLiteral("abc"), 100, 1).y, 500 + 300);
    EXPECT_EQ(LinePosition(f.doc, QStringLiteral("abc"), 100, 2).y, 1500 + 300);
}

TEST(MeasureTextExtents, WithoutLinesGivesTheStartingValues)
{
    FittingDocument f(4000, 2000, 30, 0);
    f.doc.settings.Memo1.clear();
    const TextExtents e = MeasureTextExtents(f.doc);
    EXPECT_EQ(e.MinX, 4030);
    EXPECT_EQ(e.MaxRight, 0);
    EXPECT_EQ(e.MinSize, 63335);
}

TEST(MeasureTextExtents, SpansTheWidestCentredLines)
{
    FittingDocument f(4000, 2000);
    f.measurePerCharacter();
    f.doc.settings.Memo1 = {QStringLiteral("a"), QStringLiteral("abcdefgh"), QString()};
    f.doc.settings.cbai.position = 50;
    const TextExtents e = MeasureTextExtents(f.doc);
    // P = 666.67: "a" and " " fit 166 points by height, 83 at 50 %;
    // "abcdefgh" fits 100 points by width, 50 at 50 %: 2000 wide at x 1000.
    EXPECT_EQ(e.MinSize, 50);
    EXPECT_EQ(e.MinX, 1000);
    EXPECT_EQ(e.MaxRight, 3000);
}

TEST(MeasureTextExtents, PerLineScalesComeFromTheRows)
{
    struct Case
    {
        QString bai;
        int size;
    };
    // "abc" at 1500 × 400 on 4000 × 2000 fits 266 points.
    const Case cases[] = {
        {QStringLiteral("200"), 532}, {QStringLiteral("50"), 133},  {QString(), 266},
        {QStringLiteral("x"), 266},   {QStringLiteral("250"), 665}, // used without a limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bai.toStdString());
        FittingDocument f(4000, 2000);
        f.canvas->setFixedMetrics(1500, 400);
        f.doc.settings.Memo1 = {QStringLiteral("abc")};
        f.doc.settings.cbai.position = 10;
        f.doc.settings.CBlinefont = true;
        LineSettings row;
        row.FontName = QStringLiteral("IPAGothic");
        row.Bai = c.bai;
        f.doc.lineTable.setRow(1, row);
        EXPECT_EQ(MeasureTextExtents(f.doc).MinSize, c.size);
    }
}

TEST(LayoutLine, SizeFollowsTheSizeModeAndPointMode)
{
    struct Case
    {
        const char* name;
        int sizeMode;
        bool perLine;
        int hani;
        QString points;
        int sizeA, sizeLong;
    };
    // Two lines on 4000 × 2000: "a" fits 250 points, "abcdefgh" 100.
    const Case cases[] = {
        {"same size", 0, false, 1, QString(), 100, 100},
        {"own sizes", 1, false, 1, QString(), 250, 100},
        {"same size ignored per line", 0, true, 1, QString(), 250, 100},
        {"point mode", 0, false, 4, QStringLiteral("600"), 600, 600},
        {"point mode, own sizes", 1, false, 4, QStringLiteral("600"), 600, 600},
        {"point mode, no number", 1, false, 4, QStringLiteral("abc"), 1, 1},
        {"point mode, empty", 1, false, 4, QString(), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FittingDocument f(4000, 2000);
        f.measurePerCharacter();
        DocumentSettings& s = f.doc.settings;
        s.Memo1 = {QStringLiteral("a"), QStringLiteral("abcdefgh")};
        s.RGSIZE = c.sizeMode;
        s.CBlinefont = c.perLine;
        s.hani = c.hani;
        s.SEpoint.text = c.points;
        for (int r = 1; r <= 2; ++r) {
            LineSettings row;
            row.FontName = QStringLiteral("IPAGothic");
            row.Bai = QStringLiteral("100");
            f.doc.lineTable.setRow(r, row);
        }
        const TextExtents e = MeasureTextExtents(f.doc);
        const LineLayout a = LayoutLine(f.doc, 1, s.Memo1[0], 100, e);
        EXPECT_EQ(a.Size, c.sizeA);
        EXPECT_EQ(f.canvas->fontSize(), c.sizeA);
        const LineLayout b = LayoutLine(f.doc, 2, s.Memo1[1], 100, e);
        EXPECT_EQ(b.Size, c.sizeLong);
        // The band, not the fit, gives y: P = 1000.
        EXPECT_EQ(b.Y, 1000 + (1000 - 400 * c.sizeLong / 100) / 2);
    }
}

TEST(LayoutLine, AlignmentUsesTheExtentsOfTheCentredLines)
{
    struct Case
    {
        int alignment;
        int xA, xLong; // x of "a" and "abcdefgh" at 100 points
    };
    // Same size, 100 points: "a" is 500 wide, "abcdefgh" 4000 at x 0.
    const Case cases[] = {
        {0, 0, 0}, // left: the smallest centred x
        {1, 1750, 0}, // centred
        {2, 4000 - 500, 0}, // right: ends at MaxRight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        FittingDocument f(4000, 2000);
        f.measurePerCharacter();
        f.doc.settings.Memo1 = {QStringLiteral("a"), QStringLiteral("abcdefgh")};
        f.doc.settings.RGSET = c.alignment;
        const TextExtents e = MeasureTextExtents(f.doc);
        EXPECT_EQ(LayoutLine(f.doc, 1, QStringLiteral("a"), 100, e).X, c.xA);
        EXPECT_EQ(LayoutLine(f.doc, 2, QStringLiteral("abcdefgh"), 100, e).X, c.xLong);
    }
}

TEST(LayoutLine, AlignedEdgesStayWhereTheFittedLinesReach)
{
    // Own sizes: "a" at 250 points is 1250 wide centred at 1375; the long
    // line at 100 points spans 0–4000. At 50 % "a" is drawn at 125 points.
    FittingDocument f(4000, 2000);
    f.measurePerCharacter();
    DocumentSettings& s = f.doc.settings;
    s.Memo1 = {QStringLiteral("a"), QStringLiteral("abcdefgh")};
    s.RGSIZE = 1;
    s.cbai.position = 50;
    const TextExtents e = MeasureTextExtents(f.doc);
    ASSERT_EQ(e.MinX, 1000);
    ASSERT_EQ(e.MaxRight, 3000);
    s.RGSET = 2;
    const LineLayout right = LayoutLine(f.doc, 1, QStringLiteral("a"), 50, e);
    EXPECT_EQ(right.Size, 125);
    EXPECT_EQ(right.X + 625, e.MaxRight);
    s.RGSET = 0;
    EXPECT_EQ(LayoutLine(f.doc, 1, QStringLiteral("a"), 50, e).X, e.MinX);
}
