/*
 * Calls the handlers behind the print range panel and the printer and orientation buttons, as the
 * window would. A handler changes the document or the printer and then, where the case calls for
 * it, repaints once, which shows as one previewImageChanged in the view's record. Most tests
 * therefore empty that record after their setup. Printer choices come from queued dialog answers,
 * and an empty queue stands for Cancel.
 */
#include "commands/papercommands.h"
#include "commands/printrangepanel.h"
#include "layout/linefitting.h"
#include "layout/pagegeometry.h"
#include "model/paperlabel.h"

#include "tests/support/testdocument.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A printer surface on which a text is 25 pixels high for every point of its
// font size: 300 points are 7500 pixels, 317.5 mm at 600 dpi.
class ProportionalCanvas : public Canvas
{
public:
    ProportionalCanvas()
        : Canvas(600, 600)
    { }
    // The height follows the font size last set, so the label shows which size the handler really
    // measured with.
    int textHeight(const QString&) override { return fontSize() * 25; }
};

} // namespace

TEST(SEpointChange, ShowsTheHeightOfTheChosenSizeAndTheReferenceSize)
{
    struct Case
    {
        const char* text;
        const char* height;
    };
    // One point is 25 pixels, 25 / 600 × 25.4 = 1.06 mm, which is cut to 1.
    const Case cases[] = {
        {"300", "317 mm"}, // Trunc(7500 / 600 × 25.4)
        {"12", "12 mm"}, // 300 pixels: 12.7 mm
        {"", "1 mm"}, // an empty box counts as one point
        {"abc", "1 mm"}, // and so does one without a number
    };
    for (const Case& c : cases) {
        TestDocument t;
        t.printer.setA4At600();
        t.printer.setCanvas(std::make_unique<ProportionalCanvas>());
        t.doc.settings.hani = 4;
        ComputePrintArea(t.doc);
        // Worked out beforehand from the same print area and canvas, since the size that fits
        // depends on both and cannot be written down as a constant.
        const int reference = FitLineSize(t.doc, QStringLiteral("a"), 100);
        t.doc.settings.SEpoint.text = QString::fromUtf8(c.text);
        t.view.clearCalls();
        SEpointChange(t.doc);
        EXPECT_EQ(t.doc.labels.value(QStringLiteral("LpointH")), QString::fromUtf8(c.height)) << c.text;
        EXPECT_EQ(t.doc.labels.value(QStringLiteral("Lpoint")), QStringLiteral("参考＝ %1 p").arg(reference))
            << c.text;
        EXPECT_EQ(t.view.count(QStringLiteral("previewImageChanged")), 1) << c.text;
    }
}

TEST(haniClick, AppliesTheModeChosen)
{
    TestDocument t;
    t.doc.settings.hani = 2;
    haniClick(t.doc);
    EXPECT_EQ(t.view.calls.value(0), QStringLiteral("printRangeControlsEnabled(on,off,off)"));
    EXPECT_EQ(t.view.count(QStringLiteral("previewImageChanged")), 1);
}

TEST(haniCClick, RepaintsInTheSizeModeOnly)
{
    // In mode 3 the click must repaint; in the other four it must leave the preview as it is.
    for (int mode = 0; mode <= 4; ++mode) {
        TestDocument t;
        t.doc.settings.hani = mode;
        haniCClick(t.doc);
        EXPECT_EQ(t.view.count(QStringLiteral("previewImageChanged")), mode == 3 ? 1 : 0) << mode;
    }
}

TEST(MillimetreBoxKeyDown, EnterRepaintsWithTheValueTypedAndMovesOn)
{
    struct Case
    {
        int key;
        // The handler's return value: true tells the caller that the key has been dealt with.
        bool consumed;
    };
    const Case cases[] = {
        {Qt::Key_Return, true}, {Qt::Key_Enter, true}, // the keypad's
        {Qt::Key_5, false},     {Qt::Key_Tab, false},
        {Qt::Key_Up, false}, // the arrows step the box without a repaint
    };
    // The first pass types a margin in mode 2, the second a width in mode 3, each with the handler
    // of its kind of box.
    for (bool size : {false, true}) {
        for (const Case& c : cases) {
            TestDocument t;
            t.printer.setA4At600();
            t.doc.settings.hani = size ? 3 : 2;
            // The area is computed before the new value goes in, so it still has the old one. If
            // it matches the new value at the end, the handler must have repainted.
            ComputePrintArea(t.doc);
            // Typed, not yet drawn.
            if (size)
                t.doc.settings.haniw.text = QStringLiteral("100");
            else
                t.doc.settings.haniX.text = QStringLiteral("20");
            t.view.clearCalls();
            // The margin was typed into haniX but the key goes to haniYKeyDown, so the left edge
            // moves because the repaint reads that margin afresh, not because the handler passed
            // it on.
            const bool consumed = size ? haniwKeyDown(t.doc, c.key) : haniYKeyDown(t.doc, c.key);
            EXPECT_EQ(consumed, c.consumed) << c.key;
            EXPECT_EQ(t.view.count(QStringLiteral("previewImageChanged")), c.consumed ? 1 : 0) << c.key;
            EXPECT_EQ(t.view.count(QStringLiteral("focusNextControl")), c.consumed ? 1 : 0) << c.key;
            // For other keys nothing is repainted, so the area still has its old edges and the
            // sizes below would not fit.
            if (!c.consumed)
                continue;
            // 100 mm and 20 mm at 600 dpi.
            if (size)
                EXPECT_EQ(t.doc.printArea.Right - t.doc.printArea.Left, 2362);
            else
                EXPECT_EQ(t.doc.printArea.Left, 472);
        }
    }
}

namespace {

// A document on three printers, the current one the first, A4 portrait.
struct PaperDocument : TestDocument
{
    // ComputePrintArea comes before UpdatePaperLabel because the label may need the sheet size it
    // stores. The calls made by this setup are dropped at the end.
    PaperDocument()
    {
        printer.setPrinterNames(
            {QStringLiteral("Office"), QStringLiteral("PDF"), QStringLiteral("Mivro PDF")}, 0);
        printer.setA4At600();
        ComputePrintArea(doc);
        UpdatePaperLabel(doc);
        view.clearCalls();
    }
};

} // namespace

TEST(BprinterClick, OkTakesThePrinterPaperAndOrientationChosen)
{
    PaperDocument t;
    t.dialogs.printerAnswers.append(
        ScriptedDialogs::PrinterSetup{QStringLiteral("PDF"), 8, QPageLayout::Landscape});
    EXPECT_TRUE(BprinterClick(t.doc));
    // The dialog answers with a name, which is looked up in the list: "PDF" is the second entry,
    // index 1.
    EXPECT_EQ(t.printer.printerIndex(), 1);
    EXPECT_EQ(t.printer.paperSize(), 8);
    EXPECT_EQ(t.printer.orientation(), QPageLayout::Landscape);
    // A fixed text, whichever way the sheet is turned.
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("Lpaper")), QStringLiteral("A3 297x420"));
    EXPECT_EQ(t.view.count(QStringLiteral("previewImageChanged")), 1);
    // The sheet of the repaint is the one now chosen.
    EXPECT_GT(t.doc.pageMetrics.PhysWidth, t.doc.pageMetrics.PhysHeight);
}

TEST(BprinterClick, CancelChangesNothingButRefreshesTheLabelAndThePreview)
{
    PaperDocument t;
    // A wrong label is planted so that the refresh can be seen even though nothing was chosen.
    t.doc.labels.insert(QStringLiteral("Lpaper"), QStringLiteral("stale"));
    // No answer has been queued, so the dialog counts as cancelled and the handler returns false.
    EXPECT_FALSE(BprinterClick(t.doc));
    EXPECT_EQ(t.printer.printerIndex(), 0);
    EXPECT_EQ(t.printer.paperSize(), 9);
    EXPECT_EQ(t.printer.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("Lpaper")), QStringLiteral("A4 210x297"));
    EXPECT_EQ(t.view.count(QStringLiteral("previewImageChanged")), 1);
}

TEST(BprinterClick, ASheetWithoutANameIsLabelledWithItsNewSize)
{
    PaperDocument t;
    // 100 × 148 mm at 600 dpi, which the printer reports without a code.
    t.dialogs.printerAnswers.append(
        ScriptedDialogs::PrinterSetup{QStringLiteral("Office"), 256, QPageLayout::Portrait});
    // The new sheet is in place before the click, but the document's metrics are still those of
    // A4.
    t.printer.setSheet(600, 2362, 3496, 0, 0, 2362, 3496);
    EXPECT_TRUE(BprinterClick(t.doc));
    // A label made before the metrics were renewed would read 210x297, so this also checks that
    // the label follows the new layout.
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("Lpaper")), QStringLiteral("100x148"));
}

TEST(BprinterClick, OffersThePrinterListAsItStandsNow)
{
    PaperDocument t;
    // The current printer is "PDF", which moves from index 1 to index 0 in the new list, so old
    // indexes no longer fit.
    t.printer.setPrinterIndex(1);
    // "Office" was deleted and "Poster" added since the list was read.
    const QStringList now{QStringLiteral("PDF"), QStringLiteral("Poster"), QStringLiteral("Mivro PDF")};
    // The names are only queued here; they take effect when the handler has the list read again.
    t.printer.setQueuedNames(now);
    t.dialogs.printerAnswers.append(
        ScriptedDialogs::PrinterSetup{QStringLiteral("Poster"), 9, QPageLayout::Portrait});
    EXPECT_TRUE(BprinterClick(t.doc));
    ASSERT_EQ(t.dialogs.printerSetupLists.size(), 1);
    EXPECT_EQ(t.dialogs.printerSetupLists.first(), now);
    // The index is turned back into a name through the new list, which shows that the choice was
    // looked up there and not in the old one.
    EXPECT_EQ(t.printer.printers().value(t.printer.printerIndex()), QStringLiteral("Poster"));

    // Opened once more: the list is read again each time.
    BprinterClick(t.doc);
    // The second click has no answer left and is cancelled, yet it reads the list as well.
    EXPECT_EQ(t.printer.refreshCount(), 2);
}

TEST(SBorientClick, TurnsTheSheetAndLeavesTheLabel)
{
    PaperDocument t;
    t.printer.setPaperSize(256);
    // With code 256 a fresh label would show the sides as they lie, 297x210 after the first turn.
    // The planted text surviving both turns shows that the label is not rewritten.
    t.doc.labels.insert(QStringLiteral("Lpaper"), QStringLiteral("210x297"));
    for (QPageLayout::Orientation expected : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        t.view.clearCalls();
        SBorientClick(t.doc);
        EXPECT_EQ(t.printer.orientation(), expected);
        EXPECT_EQ(t.view.count(QStringLiteral("previewImageChanged")), 1);
        EXPECT_EQ(t.doc.labels.value(QStringLiteral("Lpaper")), QStringLiteral("210x297"));
        // Both sides of the comparison are truth values: the sheet must be wider than high in
        // landscape and must not be in portrait, so the metrics were renewed after each turn.
        EXPECT_EQ(t.doc.pageMetrics.PhysWidth > t.doc.pageMetrics.PhysHeight,
                  expected == QPageLayout::Landscape);
    }
}
