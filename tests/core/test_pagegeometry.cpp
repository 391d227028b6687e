/*
 * Checks the path from a printer's raw answers to the area printed on and its preview. Resolution
 * comes first, then the physical sheet and its unprintable strips, then the limits of the margin
 * and size boxes, and last the print area for the chosen mode. ComputePrintArea runs these steps
 * together and leaves its results in the document, where the tests read pageMetrics, printArea,
 * PreviewRatio and the box texts. Areas are in pixels counted from the printable corner, not from
 * the corner of the paper.
 */
#include "layout/pagegeometry.h"

#include "tests/support/testdocument.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using Cap = std::optional<int>;

// A sheet with unprintable strips of 60 (left), 80 (right), 50 (top) and 70
// (bottom) pixels at 600 dpi.
void setStripedSheet(TestPrinter& printer)
{
    // The sheet is built from 4799 and 6799, the last pixel indexes, and not from the pixel counts
    // 4800 and 6800. The right strip is measured from the last index: 4939 - 60 - 4799 = 80, and
    // likewise 6919 - 50 - 6799 = 70 at the bottom.
    printer.setSheet(600, 60 + 4799 + 80, 50 + 6799 + 70, 60, 50, 4800, 6800);
}

} // namespace

TEST(PrinterResolution, FallsBackAsTheDriverFails)
{
    // The two directions aren't treated alike. A horizontal answer of zero or less borrows the
    // vertical one, so -5 and 300 give 300 for both, but an unusable vertical answer drops both to
    // 96, even when the horizontal one is a good 600.
    struct Case
    {
        Cap logX, logY;
        int dpiX, dpiY, dpiYAlone;
    };
    const Case cases[] = {
        {600, 600, 600, 600, 600},
        {300, 600, 300, 600, 600},
        {0, 600, 600, 600, 600},
        {600, 0, 96, 96, 96},
        {std::nullopt, std::nullopt, 96, 96, 96},
        {-5, 300, 300, 300, 300},
    };
    for (const Case& c : cases) {
        // The -99 only stands for "no answer" in the trace text; the printer itself is given the
        // empty optional.
        SCOPED_TRACE(testing::Message() << c.logX.value_or(-99) << "," << c.logY.value_or(-99));
        TestDocument t;
        t.printer.setDeviceCap(DeviceCap::LogPixelsX, c.logX);
        t.printer.setDeviceCap(DeviceCap::LogPixelsY, c.logY);
        const PrinterDpi dpi = PrinterResolution(t.doc);
        EXPECT_EQ(dpi.x, c.dpiX);
        EXPECT_EQ(dpi.y, c.dpiY);
        EXPECT_EQ(PrinterDpiY(t.doc), c.dpiYAlone);
        ComputePrintArea(t.doc);
        EXPECT_EQ(t.doc.pageMetrics.DpiX, c.dpiX);
        EXPECT_EQ(t.doc.pageMetrics.DpiY, c.dpiY);
    }
}

TEST(PageMetrics, ReplacesUnusablePhysicalAnswers)
{
    // One bad answer discards all four, even if the others are usable. A query that fails falls
    // back to the pixel counts 4800 and 6800, whereas an answer out of range falls back to the
    // last indexes 4799 and 6799. Either way the offsets become 0.
    struct Case
    {
        const char* name;
        Cap offsetX, offsetY, width, height;
        int physWidth, physHeight, physOffsetX, physOffsetY;
    };
    // Printable area 4800 × 6800: LastX 4799, LastY 6799.
    const Case cases[] = {
        {"answered", 60, 50, 4960, 7016, 4960, 7016, 60, 50},
        {"query fails", 60, 50, std::nullopt, 7016, 4800, 6800, 0, 0},
        {"width zero", 60, 50, 0, 7016, 4799, 6799, 0, 0},
        {"negative offset", -1, 50, 4960, 7016, 4799, 6799, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocument t;
        t.printer.setSheet(600, 0, 0, 0, 0, 4800, 6800);
        t.printer.setDeviceCap(DeviceCap::PhysicalOffsetX, c.offsetX);
        t.printer.setDeviceCap(DeviceCap::PhysicalOffsetY, c.offsetY);
        t.printer.setDeviceCap(DeviceCap::PhysicalWidth, c.width);
        t.printer.setDeviceCap(DeviceCap::PhysicalHeight, c.height);
        ComputePrintArea(t.doc);
        const PageMetrics& m = t.doc.pageMetrics;
        EXPECT_EQ(m.PhysWidth, c.physWidth);
        EXPECT_EQ(m.PhysHeight, c.physHeight);
        EXPECT_EQ(m.PhysOffsetX, c.physOffsetX);
        EXPECT_EQ(m.PhysOffsetY, c.physOffsetY);
        EXPECT_EQ(m.PageWidth, 4800);
        EXPECT_EQ(m.LastX, 4799);
        EXPECT_EQ(m.LastY, 6799);
    }
}

TEST(PageMetrics, EmptyPrintableAreaStillHasOnePixel)
{
    TestDocument t;
    // Only the width is empty, yet the usable height of 5000 is given up too: both last indexes
    // become 1.
    t.printer.setSheet(600, 0, 0, 0, 0, 0, 5000);
    ComputePrintArea(t.doc);
    EXPECT_EQ(t.doc.pageMetrics.LastX, 1);
    EXPECT_EQ(t.doc.pageMetrics.LastY, 1);
    EXPECT_EQ(t.doc.printArea, (PrintArea{0, 0, 1, 1}));
}

TEST(ComputePrintArea, AreaOfEachMode)
{
    // Coordinates start at the printable corner, so a distance from the paper's edge loses the
    // strip on the left or top. With 10 mm = 236 px the left edge is 236 - 60 = 176 and the top
    // 236 - 50 = 186. Centring takes the wider strip on both sides: 80 - 60 = 20 on the left and
    // 4939 - 80 - 60 = 4799 on the right. In size mode 500 mm would be 11811 px and is held at the
    // last pixel, 7015.
    struct Case
    {
        const char* name;
        bool striped; // else a landscape A4 sheet without strips
        int hani;
        const char* margin; // all four margins
        const char* width;
        const char* height;
        PrintArea area;
    };
    const Case cases[] = {
        // The wider strip on both sides, and the same down.
        {"centre", true, 0, "1", "500", "500", {20, 20, 4799, 6799}},
        {"whole paper", true, 1, "1", "500", "500", {0, 0, 4799, 6799}},
        {"point size", true, 4, "1", "500", "500", {0, 0, 4799, 6799}},
        {"unknown mode", true, 9, "1", "500", "500", {0, 0, 4799, 6799}},
        // 1 mm (24 px) lies inside every strip: the printable edges.
        {"margins inside strips", true, 2, "1", "500", "500", {0, 0, 4799, 6799}},
        // 10 mm = 236 px from each edge of the sheet.
        {"margins", true, 2, "10", "500", "500", {176, 186, 4939 - 60 - 236, 6919 - 50 - 236}},
        {"size", false, 3, "1", "100", "50", {0, 0, 2362, 1181}},
        {"size too wide", false, 3, "1", "500", "50", {0, 0, 7015, 1181}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocument t;
        if (c.striped)
            setStripedSheet(t.printer);
        else
            t.printer.setSheet(600, 7016, 4960, 0, 0, 7016, 4960);
        DocumentSettings& s = t.doc.settings;
        s.hani = c.hani;
        for (SpinEdit* box : {&s.haniX, &s.haniX2, &s.haniY, &s.haniY2})
            box->text = QString::fromLatin1(c.margin);
        s.haniw.text = QString::fromLatin1(c.width);
        s.haniH.text = QString::fromLatin1(c.height);
        ComputePrintArea(t.doc);
        EXPECT_EQ(t.doc.printArea, c.area);
        EXPECT_EQ(t.view.count(QStringLiteral("haniCSwitchedOff")), 0);
    }
}

// Halves go to the even neighbour in these figures: (5000 - 3543) / 2 = 728.5 gives 728, while
// (7000 - 1181) / 2 = 2909.5 gives 2910. Taking off the 100 px strip turns 728 into the expected
// 628. In the second case 78 - 100 would be negative, so the area starts at 0, haniC is cleared in
// the settings and the view is told once.
TEST(ComputePrintArea, CentredSizeSwitchesCentringOffWhenItSticksOut)
{
    struct Case
    {
        const char* name;
        const char* width;
        bool centredAfter;
        PrintArea area;
    };
    // Sheet 5000 × 7000, 100 px unprintable on the left, 1 px on the right
    // and at the bottom. 50 mm = 1181 px high, centred at 2910.
    const Case cases[] = {
        // 150 mm = 3543 px: L = Round(728.5) = 728, inside the printable area.
        {"fits", "150", true, {628, 2910, 628 + 3543, 2910 + 1181}},
        // 205 mm = 4843 px: L = Round(78.5) = 78 < 100; the area starts at the
        // printable edge and keeps its width.
        {"sticks out", "205", false, {0, 2910, 4843, 2910 + 1181}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocument t;
        t.printer.setSheet(600, 5000, 7000, 100, 0, 4900, 6999);
        DocumentSettings& s = t.doc.settings;
        s.hani = 3;
        s.haniC = true;
        s.haniw.text = QString::fromLatin1(c.width);
        s.haniH.text = QStringLiteral("50");
        ComputePrintArea(t.doc);
        EXPECT_EQ(t.doc.printArea, c.area);
        EXPECT_EQ(s.haniC, c.centredAfter);
        EXPECT_EQ(t.view.count(QStringLiteral("haniCSwitchedOff")), c.centredAfter ? 0 : 1);
    }
}

TEST(ComputePrintArea, BoxesAreNormalisedAgainstTheirLimits)
{
    // Limits on this sheet: haniX 3-206, haniY 2-294, haniX2 4-203,
    // haniY2 3-292, haniw 0-203, haniH 0-292.
    struct Case
    {
        const char* name;
        SpinEdit DocumentSettings::*box;
        const char* text;
        const char* expected;
    };
    // Margins and sizes fall back in opposite directions. Unreadable text gives a margin its
    // minimum but a size its maximum, and a size of zero or less also becomes the maximum,
    // although the box's own minimum is 0.
    const Case cases[] = {
        {"margin not a number", &DocumentSettings::haniX, "abc", "3"},
        {"margin below minimum", &DocumentSettings::haniY2, "1", "3"},
        // Held at the maximum here; only a change of limits sends it to the minimum.
        {"margin above maximum", &DocumentSettings::haniX2, "500", "203"},
        {"margin in range", &DocumentSettings::haniY, "20", "20"},
        {"size not a number", &DocumentSettings::haniw, "x1", "203"},
        {"size zero", &DocumentSettings::haniH, "0", "292"},
        {"size negative", &DocumentSettings::haniw, "-4", "203"},
        {"size above maximum", &DocumentSettings::haniH, "999", "292"},
        {"size in range", &DocumentSettings::haniw, "120", "120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocument t;
        t.printer.setSheet(600, 4960, 7016, 60, 50, 4800, 6900);
        // Without this first pass the limits would change during the pass under test, and the
        // margin of 500 would end at its minimum instead of 203.
        ComputePrintArea(t.doc); // the limits are known from here on
        (t.doc.settings.*c.box).text = QString::fromLatin1(c.text);
        ComputePrintArea(t.doc);
        EXPECT_EQ((t.doc.settings.*c.box).text, QString::fromLatin1(c.expected));
    }
}

TEST(UpdateMarginLimits, RangesAndLabels)
{
    TestDocument t;
    t.printer.setSheet(600, 4960, 7016, 60, 50, 4800, 6900);
    UpdateMarginLimits(t.doc);
    UpdateSizeLimits(t.doc);
    const DocumentSettings& s = t.doc.settings;
    EXPECT_EQ(s.haniX.minValue, 3);
    EXPECT_EQ(s.haniX.maxValue, 206);
    EXPECT_EQ(s.haniY2.minValue, 3);
    EXPECT_EQ(s.haniY2.maxValue, 292);
    EXPECT_EQ(s.haniw.minValue, 0);
    EXPECT_EQ(s.haniw.maxValue, 203);
    const QStringList order
        = {QStringLiteral("labelChanged(LhaniX,3-206)"), QStringLiteral("labelChanged(LhaniY,2-294)"),
           QStringLiteral("labelChanged(LhaniX2,4-203)"), QStringLiteral("labelChanged(LhaniY2,3-292)")};
    // Starting from -1 makes the loop check presence as well as order: a label whose index is -1
    // fails even as the first one.
    int previous = -1;
    for (const QString& call : order) {
        const int at = t.view.indexOf(call);
        EXPECT_GT(at, previous) << call.toStdString();
        previous = at;
    }
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("LhaniW")), QStringLiteral("0-203"));
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("LhaniH")), QStringLiteral("0-292"));
}

TEST(UpdateMarginLimits, MarginAboveTheNewMaximumBecomesTheMinimum)
{
    TestDocument t;
    t.printer.setSheet(600, 4960, 7016, 60, 50, 4800, 6900);
    ComputePrintArea(t.doc);
    // 200 is valid on the first sheet, where the limit is 206, and becomes too large only when the
    // sheet shrinks. The new maximum is 60 + 3399 = 3459 px = 146.4 mm, so 146, and the text drops
    // to 3 rather than to 146.
    t.doc.settings.haniX.text = QStringLiteral("200");
    // A smaller sheet: the left margin may now reach 3-146 mm only.
    t.printer.setSheet(600, 3496, 4960, 60, 50, 3400, 4800);
    UpdateMarginLimits(t.doc);
    EXPECT_EQ(t.doc.settings.haniX.text, QStringLiteral("3"));
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("LhaniX")), QStringLiteral("3-146"));
}

TEST(UpdateSizeLimits, CentringLimitsTheSizeByTheWiderStrip)
{
    TestDocument t;
    t.printer.setSheet(600, 4960, 7016, 60, 50, 4800, 6900);
    t.doc.settings.haniC = true;
    // Without centring 202 would be within the limit of 203. Centring lowers the limit to 201, and
    // the size is cut to that new maximum, unlike a margin, which would go to its minimum.
    t.doc.settings.haniw.text = QStringLiteral("202");
    UpdateSizeLimits(t.doc);
    // Strips: 100 px on the right, 66 px at the bottom.
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("LhaniW")), QStringLiteral("0-201"));
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("LhaniH")), QStringLiteral("0-291"));
    EXPECT_EQ(t.doc.settings.haniw.text, QStringLiteral("201"));
}

TEST(ComputePrintArea, PreviewBoxKeepsTheSheetsProportions)
{
    // The longer side of the box is the panel width less 20, and the ratio is that length over the
    // sheet's longer side. The other side is scaled, rounded and made one pixel larger: 4960 × 400
    // / 7014 = 282.9 gives 283, then 284. A square sheet takes its width as the longer side, hence
    // 200 by 201. A panel of 5 would leave a negative length, which is held at 1.
    struct Case
    {
        int physWidth, physHeight, panelWidth;
        int boxWidth, boxHeight;
        double ratio;
    };
    const Case cases[] = {
        {4960, 7014, 420, 284, 400, 400.0 / 7014},
        {7014, 4960, 420, 400, 284, 400.0 / 7014},
        {5000, 5000, 220, 200, 201, 200.0 / 5000},
        {4960, 7014, 5, 2, 1, 1.0 / 7014},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.physWidth << "x" << c.physHeight << " in " << c.panelWidth);
        TestDocument t;
        t.printer.setSheet(600, c.physWidth, c.physHeight, 0, 0, c.physWidth, c.physHeight);
        t.view.panelWidth = c.panelWidth;
        ComputePrintArea(t.doc);
        EXPECT_EQ(t.view.previewSize, QSize(c.boxWidth, c.boxHeight));
        EXPECT_DOUBLE_EQ(t.doc.PreviewRatio, c.ratio);
    }
}

TEST(ToPreview, ScalesAndNeverGoesNegative)
{
    TestDocument t;
    setStripedSheet(t.printer);
    ComputePrintArea(t.doc);
    const double ratio = t.doc.PreviewRatio;
    // The X and Y forms add the unprintable strip before scaling, so -65 + 60 is still left of the
    // paper and gives 0. ToPreview takes a plain length and adds nothing. Results are cut to whole
    // pixels, not rounded.
    EXPECT_EQ(ToPreviewX(t.doc, -60 - 5), 0);
    EXPECT_EQ(ToPreviewY(t.doc, -50 - 5), 0);
    EXPECT_EQ(ToPreview(t.doc, -3), 0);
    EXPECT_EQ(ToPreviewX(t.doc, 1000), int(ratio * 1060));
    EXPECT_EQ(ToPreviewY(t.doc, 1000), int(ratio * 1050));
    EXPECT_EQ(ToPreview(t.doc, 1000), int(ratio * 1000));
}
