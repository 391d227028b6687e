/*
 * Checks the switch between print range modes, the conversion of a text height to millimetres and
 * the wording of paper labels. The functions report through the view's recorded calls and the
 * document's labels, which the tests read back. Sizes come from a printer set to 600 dpi, and a
 * canvas with a fixed text height makes the conversion independent of fonts.
 */
#include "commands/printrangemode.h"
#include "model/paperlabel.h"

#include "layout/pagegeometry.h"

#include "tests/support/testdocument.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A printer surface on which every text is as high as told.
class FixedHeightCanvas : public Canvas
{
public:
    explicit FixedHeightCanvas(int height)
        : Canvas(600, 600)
        , m_height(height)
    { }
    // Neither the text nor the font size matters here, but the canvas still remembers the size it
    // was given, so a test can read it back.
    int textHeight(const QString&) override { return m_height; }

private:
    int m_height;
};

} // namespace

TEST(ApplyPrintRangeMode, EnablesTheControlsOfTheModeAndRepaints)
{
    struct Case
    {
        int hani;
        QString enabled;
        bool focusMoves;
    };
    const Case cases[] = {
        {0, QStringLiteral("printRangeControlsEnabled(off,off,off)"), false},
        {1, QStringLiteral("printRangeControlsEnabled(off,off,off)"), false},
        {2, QStringLiteral("printRangeControlsEnabled(on,off,off)"), true},
        {3, QStringLiteral("printRangeControlsEnabled(off,on,off)"), true},
        {4, QStringLiteral("printRangeControlsEnabled(off,off,on)"), true},
    };
    for (const Case& c : cases) {
        TestDocument t;
        t.printer.setA4At600();
        t.doc.settings.hani = c.hani;
        ApplyPrintRangeMode(t.doc);
        // Looking at the first call also fixes the order: the controls are switched before the
        // repaint makes its own calls.
        EXPECT_EQ(t.view.calls.value(0), c.enabled) << c.hani;
        EXPECT_EQ(t.view.count(QStringLiteral("focusNextControl")), c.focusMoves ? 1 : 0) << c.hani;
        EXPECT_GT(t.view.count(QStringLiteral("setPreviewSize")), 0) << c.hani; // repainted
        // The reference size is written in mode 4 alone; in the other modes the label is not even
        // created.
        EXPECT_EQ(t.doc.labels.contains(QStringLiteral("Lpoint")), c.hani == 4) << c.hani;
    }
}

TEST(ApplyPrintRangeMode, PointModeShowsTheReferenceSizeAndItsHeight)
{
    TestDocument t;
    t.printer.setA4At600();
    // The reference size fits "a" into the print area of the last repaint.
    t.doc.settings.hani = 4;
    ComputePrintArea(t.doc);
    ApplyPrintRangeMode(t.doc);
    // The first digit may not be zero, so a fitted size of 0 would fail.
    const QRegularExpression reference(QStringLiteral("^参考＝ [1-9][0-9]* p$"));
    const QRegularExpression height(QStringLiteral("^[0-9]+ mm$"));
    EXPECT_TRUE(reference.match(t.doc.labels.value(QStringLiteral("Lpoint"))).hasMatch())
        << t.doc.labels.value(QStringLiteral("Lpoint")).toStdString();
    EXPECT_TRUE(height.match(t.doc.labels.value(QStringLiteral("LpointH"))).hasMatch());
}

TEST(TextHeightMm, TruncatesTheHeightAt254MillimetresPerInch)
{
    TestDocument t;
    t.printer.setA4At600();
    t.printer.setCanvas(std::make_unique<FixedHeightCanvas>(2500));
    // 2500 / 600 × 25.4 = 105.8, cut to 105.
    EXPECT_EQ(TextHeightMm(t.doc, QStringLiteral("a"), 300), 105);
    EXPECT_EQ(t.printer.canvas().fontSize(), 300);

    t.printer.setDeviceCap(DeviceCap::LogPixelsY, 0); // measured at one pixel per inch
    // A resolution of zero is replaced by 1, which avoids a division by zero: 2500 / 1 × 25.4 =
    // 63500.
    EXPECT_EQ(TextHeightMm(t.doc, QStringLiteral("a"), 300), 63500);
}

TEST(PaperLabel, FixedTextsAndComputedSizes)
{
    // A known code has a fixed text, so the sides passed in are ignored: turned as here, or zero
    // as in the next three. Codes 256 and 0 have none and show the sides given.
    EXPECT_EQ(PaperLabel(9, 297, 210), QStringLiteral("A4 210x297"));
    EXPECT_EQ(PaperLabel(1, 0, 0), QStringLiteral("ﾚﾀｰ 216x279"));
    EXPECT_EQ(PaperLabel(22, 0, 0), QStringLiteral("#12 121x279"));
    EXPECT_EQ(PaperLabel(23, 0, 0), QStringLiteral("#14 127x292"));
    EXPECT_EQ(PaperLabel(256, 100, 148), QStringLiteral("100x148"));
    EXPECT_EQ(PaperLabel(0, 100, 148), QStringLiteral("100x148"));

    TestDocument t;
    // 2362 / 600 × 25.4 = 99.99 and 3496 / 600 × 25.4 = 147.998, so the label must round; cutting
    // would give 99x147.
    t.printer.setSheet(600, 2362, 3496, 0, 0, 2362, 3496);
    t.printer.setPaperSize(256);
    // No print area is computed in this test, so the sheet's size is entered by hand.
    t.doc.pageMetrics.PhysWidth = 2362;
    t.doc.pageMetrics.PhysHeight = 3496;
    UpdatePaperLabel(t.doc);
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("Lpaper")), QStringLiteral("100x148"));
}
