/*
 * Exercises the page that sets the print range, using real clicks and keys on a main window.
 * RangeWindow brings the page to the front, chooses modes, types into boxes and counts repaints of
 * the preview. The tests follow a mode or a value from the control into the document's settings
 * and print area, and check which controls are enabled and where the focus goes. The last tests
 * cover the commands that open the printer setup and the button that turns the sheet.
 */
#include "model/document.h"
#include "persist/settingsfile.h"
#include "tests/support/testwindow.h"
#include "ui/previewbox.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// These are enabled in mode 2. The next two arrays belong to modes 3 and 4. Boxes and their labels
// stand together because they are switched together.
const char* const marginControls[] = {"haniX", "haniY", "haniX2", "haniY2",  "Lhx",    "Lhx2",
                                      "Lhy",   "Lhy2",  "LhaniX", "LhaniX2", "LhaniY", "LhaniY2"};
const char* const sizeControls[] = {"haniw", "haniH", "haniC", "Lhw", "LhH", "LhaniW", "LhaniH"};
const char* const pointControls[] = {"SEpoint", "Lpoint", "Lpoint2", "LpointH"};

// The window with the page "印刷範囲" in front.
struct RangeWindow : TestWindow
{
    // The base class has already built `window` when the spy connects to it. The spy also counts
    // repaints caused by the setup below, so tests compare with a count taken just before the step
    // they check.
    RangeWindow()
        : repaints(window.get(), &MainWindow::previewRendered)
    {
        // Focus needs an active window; without one QApplication::focusWidget() returns null and
        // the focus checks would find nothing.
        QApplication::setActiveWindow(window.get());
        window->pageControl()->setCurrentWidget(child("TS5"));
        QApplication::processEvents();
    }
    QSignalSpy repaints;

    void chooseMode(int mode)
    {
        // As the mouse clicks: the item takes the focus, then its choice.
        auto* item = child<QRadioButton>(QStringLiteral("haniItem%1").arg(mode).toUtf8().constData());
        // The click lands near the left edge, halfway down. A radio button ignores clicks beyond
        // its mark and text, and the middle of a wide item may lie there.
        QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(6, item->height() / 2));
        QApplication::processEvents();
    }
    // What is typed replaces the box's text.
    void type(const char* box, const QString& text)
    {
        auto* spin = child<QSpinBox>(box);
        // The text is selected once the box has the focus, so the first key overwrites the old
        // number instead of adding to it. Each key after that is a change of its own.
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, text);
    }
    static QString focusName()
    {
        QWidget* w = QApplication::focusWidget();
        // With no focus the name is empty, so a comparison fails with a readable message instead
        // of a crash.
        return w ? w->objectName() : QString();
    }
};

} // namespace

TEST(RangePage, EachModeEnablesExactlyItsControls)
{
    RangeWindow w;
    struct Case
    {
        // The flags say which of the three control arrays should be enabled; modes 0 and 1 enable
        // none of them.
        int mode;
        bool margins, size, point;
    };
    // From the last mode back, so that every choice is a new one.
    const Case cases[] = {
        {4, false, false, true},  {3, false, true, false},  {2, true, false, false},
        {1, false, false, false}, {0, false, false, false},
    };
    for (const Case& c : cases) {
        w.chooseMode(c.mode);
        EXPECT_EQ(w->document().settings.hani, c.mode);
        // The arrays differ in length. Taking them by reference to a deduced type keeps their
        // size, which the range loop needs.
        const auto expect = [&](const auto& names, bool on) {
            for (const char* name : names)
                EXPECT_EQ(w.child(name)->isEnabled(), on) << c.mode << " " << name;
        };
        expect(marginControls, c.margins);
        expect(sizeControls, c.size);
        expect(pointControls, c.point);
        // The group boxes stay enabled in every mode, as disabling a parent widget would disable
        // the controls inside it too.
        for (const char* group : {"GBhani", "GBsize", "GBpoint", "hani", "Button1"})
            EXPECT_TRUE(w.child(group)->isEnabled()) << c.mode << " " << group;
    }
}

TEST(RangePage, ChoosingAModeWithBoxesMovesOnToTheFirstOfThem)
{
    RangeWindow w;
    w.chooseMode(2);
    // The vertical margin comes first, so the focus goes to haniY and not to haniX. The Tab order
    // below starts there as well.
    EXPECT_EQ(w.focusName(), QStringLiteral("haniY"));
    w.chooseMode(3);
    EXPECT_EQ(w.focusName(), QStringLiteral("haniw"));
}

TEST(RangePage, EnterInAMillimetreBoxRepaintsAndMovesOn)
{
    RangeWindow w;
    w.chooseMode(2);
    // The arrows and typing change the box, but draw nothing.
    w.type("haniX", QStringLiteral("20"));
    // The arrow steps 20 up to 21, and the setting holds the new text at once, while the print
    // area waits for Enter.
    QTest::keyClick(w.child("haniX"), Qt::Key_Up);
    EXPECT_EQ(w->document().settings.haniX.text, QStringLiteral("21"));
    // Taken after the typing, so that the next check shows no repaint was still pending.
    const qsizetype before = w.repaints.size();
    const int leftBefore = w->document().printArea.Left;
    QApplication::processEvents();
    EXPECT_EQ(w.repaints.size(), before);

    QTest::keyClick(w.child("haniX"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.repaints.size(), before + 1);
    // 21 mm at 600 dpi, from the sheet's left edge.
    EXPECT_NE(w->document().printArea.Left, leftBefore);
    // 21 / 25.4 × 600 = 496.06, which becomes 496.
    EXPECT_EQ(w->document().printArea.Left, 496);
    EXPECT_EQ(w.focusName(), QStringLiteral("haniX2"));

    w.chooseMode(3);
    w.type("haniw", QStringLiteral("100"));
    // This is the Enter key of the keypad; the Return key was used above, and both must work.
    QTest::keyClick(w.child("haniw"), Qt::Key_Enter);
    QApplication::processEvents();
    // 100 / 25.4 × 600 = 2362.2, which becomes 2362.
    EXPECT_EQ(w->document().printArea.Right - w->document().printArea.Left, 2362);
    EXPECT_EQ(w.focusName(), QStringLiteral("haniH"));
}

TEST(RangePage, TheBoxesTakeFourDigitsAndShowTheirRanges)
{
    RangeWindow w;
    for (const char* box : {"haniY", "haniY2", "haniX", "haniX2", "haniw", "haniH", "SEpoint"})
        EXPECT_EQ(w.child(box)->findChild<QLineEdit*>()->maxLength(), 4) << box;
    w.chooseMode(2);
    // A4 landscape at 600 dpi without unprintable strips.
    EXPECT_EQ(w.child<QLabel>("LhaniY")->text(), QStringLiteral("0-210"));
    EXPECT_EQ(w.child<QLabel>("LhaniX")->text(), QStringLiteral("0-297"));
    EXPECT_EQ(w.child<QLabel>("LhaniW")->text(), QStringLiteral("0-297"));
    // The box's limit agrees with the upper end of its label: the sheet lies on its side, so 210
    // mm is its height and 297 mm its width.
    EXPECT_EQ(w.child<QSpinBox>("haniY")->maximum(), 210);
}

TEST(RangePage, ThePointBoxRepaintsOnEveryChange)
{
    RangeWindow w;
    w.chooseMode(4);
    EXPECT_TRUE(w.child<QLabel>("Lpoint")->text().startsWith(QStringLiteral("参考＝ ")));
    // Counted after the mode is chosen, so that a repaint from that choice is left out. Unlike the
    // millimetre boxes, this one draws without Enter.
    const qsizetype before = w.repaints.size();
    w.type("SEpoint", QStringLiteral("72"));
    EXPECT_EQ(w.repaints.size(), before + 2); // "7", then "72"
    EXPECT_EQ(w->document().settings.SEpoint.text, QStringLiteral("72"));
    EXPECT_TRUE(w.child<QLabel>("LpointH")->text().endsWith(QStringLiteral(" mm")));
    EXPECT_EQ(w.child<QSpinBox>("SEpoint")->singleStep(), 10);
}

TEST(RangePage, CentringRepaintsInTheSizeMode)
{
    RangeWindow w;
    w.chooseMode(3);
    // A box that fits when centred.
    w.type("haniw", QStringLiteral("100"));
    w.type("haniH", QStringLiteral("100"));
    // The sizes were typed without Enter, so the repaint counted next belongs to the click on the
    // check box. 100 × 100 mm fits a sheet of 297 × 210 mm.
    const qsizetype before = w.repaints.size();
    w.child<QCheckBox>("haniC")->click();
    EXPECT_TRUE(w->document().settings.haniC);
    EXPECT_EQ(w.repaints.size(), before + 1);
}

TEST(RangePage, TabGoesThroughTheControlsOfTheModeInTheirOrder)
{
    RangeWindow w;
    const auto tabs = [&](std::initializer_list<const char*> order) {
        for (const char* name : order) {
            // Tab goes to whatever has the focus now, so each step starts where the last one ended
            // and one wrong stop shifts those after it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(w.focusName(), QLatin1String(name));
        }
    };
    w.chooseMode(2);
    // Choosing the mode moved the focus to its first box. It is put back on the radio button so
    // that the walk includes that box.
    w.child("haniItem2")->setFocus(Qt::TabFocusReason);
    tabs({"haniY", "haniY2", "haniX", "haniX2", "Button1"});
    w.chooseMode(3);
    w.child("haniItem3")->setFocus(Qt::TabFocusReason);
    tabs({"haniw", "haniH", "haniC", "Button1"});
    w.chooseMode(4);
    w.child("haniItem4")->setFocus(Qt::TabFocusReason);
    tabs({"SEpoint", "Button1"});
}

TEST(RangePage, TheLabelsGiveTheirBoxesTheFocus)
{
    RangeWindow w;
    w.chooseMode(2);
    for (const auto& [key, box] : {std::pair{Qt::Key_U, "haniY"}, std::pair{Qt::Key_D, "haniY2"},
                                   std::pair{Qt::Key_L, "haniX"}, std::pair{Qt::Key_R, "haniX2"}}) {
        // The key is sent to the window and not to a label, since an access key has to work
        // wherever the focus is.
        QTest::keyClick(w.window.get(), key, Qt::AltModifier);
        EXPECT_EQ(w.focusName(), QLatin1String(box)) << box;
    }
}

TEST(RangePage, AFileReadChoosesItsModeAndLeavesTheFocus)
{
    RangeWindow w;
    // A mode chosen with the mouse moves the focus into its boxes. Starting in the memo shows that
    // reading a file does not.
    w->memo()->setFocus();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("margins.mvf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Hani]\r\nHani=2\r\n");
    file.close();
    ASSERT_TRUE(LoadSettingsFile(w->document(), path, LoadMode::OpenDocument));
    QApplication::processEvents();
    EXPECT_TRUE(w.child<QRadioButton>("haniItem2")->isChecked());
    for (const char* name : marginControls)
        EXPECT_TRUE(w.child(name)->isEnabled()) << name;
    EXPECT_FALSE(w.child("haniw")->isEnabled());
    EXPECT_EQ(w.focusName(), QStringLiteral("Memo1"));
}

TEST(PaperCommands, EveryEntryOpensThePrinterSetup)
{
    RangeWindow w;
    w.printer.setPrinterNames({QStringLiteral("Office"), QStringLiteral("PDF")}, 0);
    w.dialogs.printerAnswers.append(
        ScriptedDialogs::PrinterSetup{QStringLiteral("PDF"), 8, QPageLayout::Portrait});
    w.button("SBpaper")->click();
    // PDF is the second name in the list, hence index 1.
    EXPECT_EQ(w.printer.printerIndex(), 1);
    EXPECT_EQ(w.child<QAbstractButton>("Lpaper")->text(), QStringLiteral("A3 297x420"));
    // The others, cancelled.
    w.child<QAbstractButton>("Bprinter")->click();
    w.child<QAbstractButton>("Lpaper")->click();
    for (const char* name : {"Mprinter", "KS2", "KS3"})
        w.action(name)->trigger();
    // One request each for SBpaper, Bprinter, Lpaper, Mprinter, KS2 and KS3. Only the first had an
    // answer waiting, so the paper must still be 8.
    EXPECT_EQ(w.dialogs.printerSetupLists.size(), 6);
    EXPECT_EQ(w.printer.paperSize(), 8);
}

TEST(PaperCommands, TheOrientationButtonTurnsTheSheet)
{
    RangeWindow w;
    ASSERT_EQ(w.printer.orientation(), QPageLayout::Landscape);
    const QSize landscape = w->previewBox()->size();
    w.button("SBorient")->click();
    EXPECT_EQ(w.printer.orientation(), QPageLayout::Portrait);
    // An upright sheet takes a narrower preview than the same sheet on its side.
    EXPECT_LT(w->previewBox()->width(), landscape.width());
}
