/*
 * Tests the sample sheets for colours and fonts, as windows on the screen and as print jobs
 * started from the menu. The windows are modal, so triggering their menu entry blocks; each test
 * queues its checks on a timer first and lets them close the window, which allows the trigger to
 * return. A flag set inside the timer proves that the checks ran. The print test has no such
 * window and looks at the main window from a hook called while the job processes events.
 */
#include "model/document.h"
#include "render/samplesheet.h"
#include "samples/colorsamplewindow.h"
#include "samples/fontsamplewindow.h"
#include "tests/support/testwindow.h"
#include "ui/printprogress.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Triggers the menu entry and runs `inspect` on the modal window it shows,
// then closes that window with its close button.
template <typename W>
void withSampleWindow(TestWindow& t, const char* entry, const std::function<void(W&)>& inspect)
{
    // A failed ASSERT in the lambda leaves only the lambda, so the flag tells the outer function
    // whether the right window was found. Capturing it by reference is sound while trigger()
    // blocks, as this function is then still running.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        seen = true;
        // The offscreen screen does not activate a new window, as a desktop would.
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        inspect(*window);
        // The word `template` is needed because the type of `window` depends on W. The click
        // closes the window, which lets trigger() below return.
        window->template findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    t.action(entry)->trigger();
    EXPECT_TRUE(seen);
}

} // namespace

TEST(SampleMenus, EntriesAreOnWithTheirAccessKeys)
{
    TestWindow t;
    const std::pair<const char*, const char*> entries[] = {
        {"Mcolorprint", "色・模様見本(&C)"}, {"McolorprintP", "印刷(&A)"}, {"McolorprintD", "画面表示(&G)"},
        {"Mfontprint", "フォント見本(&F)"},  {"MfontprintP", "印刷(&A)"},  {"MfontprintD", "画面表示(&G)"},
    };
    for (const auto& [name, caption] : entries) {
        ASSERT_NE(t.action(name), nullptr) << name;
        EXPECT_TRUE(t.action(name)->isEnabled()) << name;
        // The text is compared with its ampersand, so a changed access key fails here as well as a
        // changed caption.
        EXPECT_EQ(t.action(name)->text(), QString::fromUtf8(caption)) << name;
    }
    EXPECT_EQ(t.action("Mcolorprint")->statusTip(),
              QStringLiteral("画面と印刷時の模様は多少密度が異なります。一度確かめて下さい。"));
}

TEST(ColorSampleWindowTest, ShowsTheSheetScaledToTheBoxAndFollowsItsSize)
{
    TestWindow t;
    withSampleWindow<ColorSampleWindow>(t, "McolorprintD", [](ColorSampleWindow& w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("Form7"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Mivro－色・模様見本の画面表示"));
        EXPECT_EQ(w.size(), QSize(800, 500));
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
        // The box is 36 pixels lower than the window, 500 against 464. The resize below adds the
        // same 36 to give the box the height it wants.
        EXPECT_EQ(w.paintBox()->size(), QSize(800, 464));
        EXPECT_EQ(QApplication::focusWidget(), w.closeButton());
        EXPECT_EQ(w.closeButton()->text(), QStringLiteral("閉じる(&C)"));

        // The two sizes have different proportions, so a sheet that kept its first scale would
        // show the wrong cells at the second.
        for (const QSize size : {QSize(800, 464), QSize(1000, 1900)}) {
            w.resize(size.width(), size.height() + 36);
            QApplication::processEvents();
            ASSERT_EQ(w.paintBox()->size(), size);
            const QImage sheet = w.paintBox()->grab().toImage();
            // The points below are in the sheet's own units. This converts them to pixels for the
            // current size, so the same three points serve both rounds.
            const SampleSheet units{size.width(), size.height()};
            // Row 1's solid cell is black, the one beside it hatched, the clear one white.
            const auto at = [&](int x, int y) { return sheet.pixel(units.x(x), units.y(y)); };
            EXPECT_EQ(at(145, 245), qRgb(0, 0, 0)) << size.width();
            EXPECT_EQ(at(845, 245), qRgb(255, 255, 255)) << size.width();
            EXPECT_EQ(at(995, 1895), qRgb(255, 255, 255)) << size.width();
        }
    });
    // A modal window that has closed is gone.
    EXPECT_EQ(t->findChild<ColorSampleWindow*>(), nullptr);
}

TEST(FontSampleWindowTest, ListsEachFontWithItsSampleAndIsEmptyAgainWhenReopened)
{
    TestWindow t;
    withSampleWindow<FontSampleWindow>(t, "MfontprintD", [](FontSampleWindow& w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("Form5"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Mivro－フォント見本画面表示"));
        EXPECT_EQ(w.size(), QSize(544, 393));
        EXPECT_EQ(QApplication::focusWidget(), w.sampleEdit());
        EXPECT_EQ(w.sampleEdit()->text(), QStringLiteral("Aa12ｱｲＡａ１２アイあい愛衣"));
        EXPECT_EQ(w.sizeEdit()->value(), 24);
        EXPECT_TRUE(w.list()->toPlainText().isEmpty());

        w.sampleEdit()->setText(QStringLiteral("看板"));
        w.sizeEdit()->setValue(30);
        EXPECT_EQ(w.showButton()->text(), QStringLiteral("表示(&D)"));
        w.showButton()->click();

        const QTextDocument* list = w.list()->document();
        // Each font takes two blocks, its name and then its sample, so three fonts make 6. For k =
        // 1 the name is block 2 and the sample block 3.
        ASSERT_EQ(list->blockCount(), 6);
        const QStringList fonts{QStringLiteral("@ＭＳ ゴシック"), QStringLiteral("ＭＳ ゴシック"),
                                QStringLiteral("IPAGothic")};
        for (int k = 0; k < 3; ++k) {
            const QTextBlock name = list->findBlockByNumber(2 * k);
            const QTextBlock sample = list->findBlockByNumber(2 * k + 1);
            EXPECT_EQ(name.text(), fonts[k]);
            // Names stay at 9 points whatever size is chosen; the 30 set above applies to the
            // samples, which also get a space in front.
            EXPECT_EQ(name.begin().fragment().charFormat().font().pointSize(), 9);
            EXPECT_EQ(sample.text(), QStringLiteral(" 看板"));
            EXPECT_EQ(sample.begin().fragment().charFormat().font().pointSize(), 30);
        }
        EXPECT_EQ(w.progressPanel()->text(), QStringLiteral("3 / 3ﾌｫﾝﾄ"));
        // The focus began in the text box and moves to the close button once the list is done.
        EXPECT_EQ(QApplication::focusWidget(), w.closeButton());
    });
    // The second opening must show the default text again, not the one typed in the first.
    withSampleWindow<FontSampleWindow>(t, "MfontprintD", [](FontSampleWindow& w) {
        EXPECT_TRUE(w.list()->toPlainText().isEmpty());
        EXPECT_EQ(w.sampleEdit()->text(), QStringLiteral("Aa12ｱｲＡａ１２アイあい愛衣"));
    });
}

TEST(SampleWindowsHelp, F1OpensTheWindowsTopic)
{
    TestWindow t;
    const std::pair<const char*, int> cases[] = {{"McolorprintD", 23}, {"MfontprintD", 24}};
    for (const auto& [entry, context] : cases) {
        bool seen = false;
        // A lambda cannot capture a structured binding directly in C++17, so `context` is copied
        // into a variable of the lambda's own.
        QTimer::singleShot(0, [&, context = context] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            QApplication::setActiveWindow(w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            // F1 is sent to the control with the focus, as from a keyboard, and has to find its
            // way from there to the window's help topic.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            EXPECT_EQ(t->helpWindow()->currentTopic(), t->helpWindow()->topicForContext(context));
            // Two empty topics would also be equal, so this rules out a context number that leads
            // nowhere.
            EXPECT_FALSE(t->helpWindow()->currentTopic().isEmpty());
            seen = true;
            // Closing the window ends the blocking trigger() below; without it the test would
            // hang.
            w->close();
        });
        t.action(entry)->trigger();
        EXPECT_TRUE(seen) << entry;
    }
}

TEST(SamplePrintFromWindow, PrintWindowNamesTheSampleAndTheMainWindowStaysOn)
{
    TestWindow t;
    t.printer.setSheet(100, 827, 1169, 0, 0, 827, 1169);
    // Set before the loop, which checks after each job that the printer is still in portrait.
    t.printer.setOrientation(QPageLayout::Portrait);
    struct Case
    {
        const char* entry;
        const char* heading;
        const char* title;
    };
    const Case cases[] = {
        {"McolorprintP", "色見本印刷", "Mivro:色見本印刷"},
        {"MfontprintP", "ﾌｫﾝﾄ見本印刷", "Mivro:フォント見本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QString heading;
        bool menusOn = true;
        // The progress window exists only while a job runs, so it is read from this hook and the
        // results are checked afterwards. The hook is set anew in each round because it refers to
        // that round's variables.
        t.dialogs.onProcessEvents = [&] {
            PrintProgressWindow* progress = t->printProgress();
            ASSERT_NE(progress, nullptr);
            heading = progress->label1()->text();
            // The results are joined with &&, so a menu that is off during a single call keeps the
            // flag false to the end. If the hook never ran, the flag would stay true, but the
            // heading would be empty and its check would fail.
            for (const char* menu : {"Mfile", "Medit", "Mprint", "Mhelp", "Moption"})
                menusOn = menusOn && t.action(menu)->isEnabled();
            menusOn = menusOn && t->memo()->isEnabled();
        };
        t.action(c.entry)->trigger();
        EXPECT_EQ(heading, QString::fromUtf8(c.heading));
        EXPECT_TRUE(menusOn);
        EXPECT_EQ(t.printer.lastTitle(), QString::fromUtf8(c.title));
        // The progress window must be gone when the trigger returns.
        EXPECT_EQ(t->printProgress(), nullptr);
        EXPECT_EQ(t.printer.orientation(), QPageLayout::Portrait);
    }
    // The font sample asked for its text; without an answer it printed the default.
    ASSERT_EQ(t.dialogs.inputRequests.size(), 1);
    EXPECT_TRUE(t.dialogs.inputRequests[0].startsWith(QStringLiteral("フォント見本印刷: 印刷文字列")));
    // One finished job for each of the two cases.
    EXPECT_EQ(t.printer.completedJobs(), 2);
}
