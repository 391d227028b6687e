/*
 * Runs print jobs from the main window and checks what shows during a job and what is left after
 * it. PrintWindow hooks the scripted dialogs' event processing: each time the job lets events
 * through, the hook writes down a Round and then calls onRound, where a test can cancel or close
 * in the middle of the job. The whole job runs inside trigger(), so the rounds and the printer's
 * job counts can be checked as soon as it returns. The PDF test works without the hook, with a
 * PdfPrinter and a file in a temporary folder.
 */
#include "model/document.h"
#include "model/paperlabel.h"
#include "platform/pdfprinter.h"
#include "tests/support/testwindow.h"
#include "ui/printprogress.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the print window and the main window showed each time the job let
// pending events through (after the frame, then after each line).
struct Round
{
    // Reads "未処理" until the first line starts, then for example "2 / 4 行".
    QString counter;
    int bar;
    bool menusEnabled;
    // True if even one of the buttons is enabled, so false means that they are all disabled.
    bool anyBigButtonEnabled;
    bool editorEnabled;
    // Stands for two tool buttons, repaint and print; both have to be enabled.
    bool toolBarEnabled;
};

// allMenusEnabled() looks these up as actions and uses the result directly, so each name has to
// exist in the window.
const char* const menus[] = {"Mfile", "Medit", "Mprint", "Mhelp", "Moption"};
const char* const bigButtons[] = {"Bclose", "Bprint", "Bfont", "Bprinter"};

struct PrintWindow : TestWindow
{
    // One entry for each time the job processed events. A second job in the same window appends to
    // it unless the test clears it.
    QList<Round> rounds;
    // Runs after a round was written down.
    std::function<void(const Round&)> onRound;

    PrintWindow()
    {
        // A small sheet keeps the printed page cheap.
        printer.setSheet(100, 1169, 827, 0, 0, 1169, 827);
        // The print window exists only during a job, so events processed at another time fail
        // here. The assertion leaves just this function, not the test; the round is then missing
        // from the list.
        dialogs.onProcessEvents = [this] {
            PrintProgressWindow* progress = window->printProgress();
            ASSERT_NE(progress, nullptr);
            EXPECT_TRUE(progress->isVisible());
            rounds.append({progress->label2()->text(), progress->progressBar()->value(), allMenusEnabled(),
                           anyBigButtonEnabled(), window->memo()->isEnabled(),
                           button("SBrepaint")->isEnabled() && button("SBprint")->isEnabled()});
            if (onRound)
                onRound(rounds.last());
        };
    }

    // The tests' texts are Japanese literals in UTF-8, hence the explicit conversion.
    void setText(const char* text) { window->memo()->setPlainText(QString::fromUtf8(text)); }
    bool allMenusEnabled()
    {
        for (const char* name : menus)
            if (!action(name)->isEnabled())
                return false;
        return true;
    }
    bool anyBigButtonEnabled()
    {
        for (const char* name : bigButtons)
            if (child(name)->isEnabled())
                return true;
        return false;
    }
    // The states keep the order of bigButtons, so two lists can be compared as a whole.
    QList<bool> bigButtonStates()
    {
        QList<bool> states;
        for (const char* name : bigButtons)
            states << child(name)->isEnabled();
        return states;
    }
    // Filled by trigger() and read by expectWindowRestored(), which therefore has to come after a
    // trigger() and refers to the latest one.
    QList<bool> statesBefore;
    void trigger(const char* name)
    {
        // Has to be read before the command starts: the job disables the buttons and is over when
        // the command returns.
        statesBefore = bigButtonStates();
        if (QAction* a = action(name))
            a->trigger();
        else if (QToolButton* b = button(name))
            b->click();
        else
            child<QAbstractButton>(name)->click();
    }
    void expectWindowRestored()
    {
        EXPECT_EQ(window->printProgress(), nullptr);
        EXPECT_TRUE(allMenusEnabled());
        // Every big button is as it was before the job; print and close work.
        EXPECT_EQ(bigButtonStates(), statesBefore);
        EXPECT_TRUE(child("Bprint")->isEnabled());
        EXPECT_TRUE(child("Bclose")->isEnabled());
        EXPECT_TRUE(window->memo()->isEnabled());
    }
};

QStringList counters(const QList<Round>& rounds)
{
    QStringList list;
    for (const Round& r : rounds)
        list << r.counter;
    return list;
}

} // namespace

TEST(WindowPrint, EachCommandPrintsShowingTheLinesAsTheyStart)
{
    struct Case
    {
        const char* trigger;
        const char* text;
        // The progress bar's value as each line starts. The number of entries is also the number
        // of lines the text has.
        QList<int> bars;
    };
    // The bar shows the started line's share in percent, 1 of 4 being 25. With eight lines the
    // halves go to the even number: 12.5 gives 12, 37.5 gives 38, 62.5 gives 62 and 87.5 gives 88.
    const Case cases[] = {
        {"SBprint", "本日\n休業\nさせて\n頂きます", {25, 50, 75, 100}},
        {"Bprint", "本日\n休業\nさせて\n頂きます", {25, 50, 75, 100}},
        {"KP1", "本日\n休業\nさせて\n頂きます", {25, 50, 75, 100}},
        {"KP3", "a\nb\nc\nd\ne\nf\ng\nh", {12, 25, 38, 50, 62, 75, 88, 100}},
        {"KP5", "一行", {100}},
    };
    for (const Case& c : cases) {
        PrintWindow w;
        w.setText(c.text);
        // Connected after the text is set, so the drawing for the new text does not count as the
        // one that ends the job.
        QSignalSpy rendered(w.window.get(), &MainWindow::previewRendered);
        w.trigger(c.trigger);

        const int n = int(c.bars.size());
        // One round more than there are lines, for the frame that precedes them. The loop below
        // indexes up to n, so a wrong number has to end the test here.
        ASSERT_EQ(w.rounds.size(), n + 1) << c.trigger;
        EXPECT_EQ(w.rounds[0].counter, QStringLiteral("未処理")) << c.trigger;
        EXPECT_EQ(w.rounds[0].bar, 0);
        for (int i = 0; i < n; ++i) {
            const Round& r = w.rounds[i + 1];
            EXPECT_EQ(r.counter, QStringLiteral("%1 / %2 行").arg(i + 1).arg(n)) << c.trigger;
            EXPECT_EQ(r.bar, c.bars[i]) << c.trigger << " line " << i + 1;
        }
        // as_const keeps the loop from detaching the list.
        for (const Round& r : std::as_const(w.rounds)) {
            EXPECT_FALSE(r.menusEnabled) << c.trigger;
            EXPECT_FALSE(r.anyBigButtonEnabled) << c.trigger;
            EXPECT_FALSE(r.editorEnabled) << c.trigger;
            // The tool bars stay usable.
            EXPECT_TRUE(r.toolBarEnabled) << c.trigger;
        }
        EXPECT_EQ(w.printer.completedJobs(), 1) << c.trigger;
        EXPECT_EQ(w.printer.abortedJobs(), 0);
        EXPECT_EQ(w.printer.lastTitle(), QStringLiteral("Mivro:"));
        w.expectWindowRestored();
        // The job ends with a fresh preview.
        EXPECT_GE(rendered.count(), 1) << c.trigger;
    }
}

TEST(WindowPrint, CancelDuringLineTwoDiscardsTheJobAndRestoresTheWindow)
{
    PrintWindow w;
    w.setText("本日\n休業\nさせて\n頂きます");
    w.onRound = [&](const Round& r) {
        // The click arrives while the job processes events for line two. The job then stops before
        // line three, so the counters end at "2 / 4 行".
        if (r.counter == QStringLiteral("2 / 4 行"))
            w->printProgress()->cancelButton()->click();
    };
    w.trigger("SBprint");

    EXPECT_EQ(
        counters(w.rounds),
        QStringList({QStringLiteral("未処理"), QStringLiteral("1 / 4 行"), QStringLiteral("2 / 4 行")}));
    EXPECT_TRUE(w->document().PrintCancelled);
    EXPECT_EQ(w.printer.abortedJobs(), 1);
    EXPECT_EQ(w.printer.completedJobs(), 0);
    EXPECT_FALSE(w.printer.printing());
    w.expectWindowRestored();

    // The next job starts afresh.
    w.onRound = nullptr;
    w.rounds.clear();
    // The hook had to go first, as the text still has four lines and it would cancel this job at
    // line two as well.
    w.trigger("Bprint");
    EXPECT_FALSE(w->document().PrintCancelled);
    EXPECT_EQ(w.printer.completedJobs(), 1);
}

TEST(WindowPrint, EmptyTextOnlyWarns)
{
    PrintWindow w;
    // No text was set, so the command meets an empty memo and ends with the warning before a job
    // begins.
    w.trigger("Bprint");
    ASSERT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_EQ(w.dialogs.messages[0].kind, Dialogs::Kind::Warning);
    EXPECT_EQ(w.dialogs.messages[0].text, QStringLiteral("テキストがありません！"));
    EXPECT_EQ(w.dialogs.messages[0].buttons, int(Dialogs::Button::Yes));
    EXPECT_TRUE(w.rounds.isEmpty());
    EXPECT_EQ(w.printer.completedJobs() + w.printer.abortedJobs(), 0);
    EXPECT_FALSE(w.printer.printing());
    w.expectWindowRestored();
}

TEST(WindowPrint, ClosingDuringAJobAsksWhetherToStopIt)
{
    using B = Dialogs::Button;
    const QString question = QStringLiteral("印刷中です。印刷を中止して終了しますか？");
    struct Case
    {
        // Names the way of closing in the failure trace.
        const char* how;
        // Called from inside the running job, with the window that prints.
        std::function<void(PrintWindow&)> close;
        bool closesWindow; // else the document
    } cases[] = {
        {"close box", [](PrintWindow& w) { w->close(); }, true},
        {"exit tool button", [](PrintWindow& w) { w.button("SBexit")->click(); }, true},
        {"exit in the context menu", [](PrintWindow& w) { w.action("KX1")->trigger(); }, true},
        {"Ctrl+F4",
         [](PrintWindow& w) {
             // With the main window in front of the print window.
             QApplication::setActiveWindow(w.window.get());
             QTest::keyClick(w.window.get(), Qt::Key_F4, Qt::ControlModifier);
         },
         false},
        {"close in the context menu", [](PrintWindow& w) { w.action("KC1")->trigger(); }, false},
    };
    for (const Case& c : cases) {
        for (const B answer : {B::Yes, B::No}) {
            SCOPED_TRACE(std::string(c.how) + (answer == B::Yes ? " Yes" : " No"));
            PrintWindow w;
            QApplication::setActiveWindow(w.window.get());
            // Lets the activation take effect before the job starts.
            QApplication::processEvents();
            w.setText("a\nb\nc");
            // Then "ファイルに保存しますか" of the document's close: No.
            w.dialogs.answers = {answer, B::No};
            bool closedDuringJob = false;
            w.onRound = [&](const Round& r) {
                // The close is asked for once, at the first line; later rounds must not ask again.
                if (r.counter != QStringLiteral("1 / 3 行"))
                    return;
                c.close(w);
                // Taken while the job is still running, since after trigger() a closed window
                // would no longer tell when it closed.
                closedDuringJob = !w->isVisible();
            };
            w.trigger("SBprint");

            // Only a lower bound, as the save question that may follow a Yes is counted just for
            // the cases that close the document.
            ASSERT_GE(w.dialogs.messages.size(), 1);
            EXPECT_EQ(w.dialogs.messages[0].text, question);
            EXPECT_EQ(w.dialogs.messages[0].kind, Dialogs::Kind::Confirmation);
            EXPECT_EQ(w.dialogs.messages[0].buttons, B::Yes | B::No);
            // The window waits for the job, whatever the answer.
            EXPECT_FALSE(closedDuringJob);
            EXPECT_FALSE(w.printer.printing());
            // The rounds tell how far the job got: two are the frame and line one, four are the
            // frame and all three lines.
            if (answer == B::Yes) {
                // Stopped after the line it was drawing, then closed.
                EXPECT_EQ(counters(w.rounds).size(), 2);
                EXPECT_EQ(w.printer.abortedJobs(), 1);
                EXPECT_EQ(w.printer.completedJobs(), 0);
                EXPECT_EQ(w->isVisible(), !c.closesWindow);
                if (!c.closesWindow) {
                    ASSERT_EQ(w.dialogs.messages.size(), 2);
                    EXPECT_EQ(w.dialogs.messages[1].text, QStringLiteral("ファイルに保存しますか"));
                    // The document was closed without saving, so the memo is empty while the
                    // window stays open.
                    EXPECT_TRUE(w->memo()->toPlainText().isEmpty());
                }
            } else {
                // The job prints to its end; nothing closes.
                EXPECT_EQ(counters(w.rounds).size(), 4);
                EXPECT_EQ(w.printer.abortedJobs(), 0);
                EXPECT_EQ(w.printer.completedJobs(), 1);
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(w.dialogs.messages.size(), 1);
                EXPECT_EQ(w->memo()->toPlainText(), QStringLiteral("a\nb\nc"));
                w.expectWindowRestored();
            }
        }
    }
}

TEST(WindowPrint, TheWindowNamesThePrinter)
{
    PrintWindow w;
    w.printer.setPrinterNames({QStringLiteral("Office"), QStringLiteral("PDF")}, 0);
    w->document().printer().setPrinterIndex(1);
    // The printer was changed directly and not through a command of the window, so the test
    // refreshes the label and tool tips itself.
    UpdatePaperLabel(w->document());
    for (const char* name : {"Lpaper", "Bprint"})
        EXPECT_TRUE(w.child(name)->toolTip().contains(QStringLiteral("「PDF」"))) << name;

    w.setText("a");
    QString shown;
    // Read during the job, because the print window is gone once trigger() returns.
    w.onRound = [&](const Round&) { shown = w->printProgress()->printerLabel()->text(); };
    w.trigger("Bprint");
    EXPECT_EQ(shown, QStringLiteral("プリンタ：PDF"));

    w->document().printer().setPrinterIndex(0);
    UpdatePaperLabel(w->document());
    EXPECT_TRUE(w.child("Bprint")->toolTip().contains(QStringLiteral("「Office」")));
}

TEST(WindowPrint, PdfPrinterAsksForItsFileWhenTheJobBegins)
{
    QTemporaryDir dir;
    PdfPrinter printer;
    ScriptedDialogs dialogs;
    // The window works with the printer and dialogs declared above it; in this order it is
    // destroyed before them.
    MainWindow window(printer, &dialogs);
    // The suggested PDF name is made from this one: the folder is dropped and the extension
    // replaced, so sign.mvf becomes sign.pdf.
    window.document().saveDialogFileName = QStringLiteral("/somewhere/sign.mvf");
    window.memo()->setPlainText(QStringLiteral("営業中"));

    // Cancelling the question cancels the job: no print window, no file.
    window.action(QStringLiteral("KP1"))->trigger();
    // saveAnswers is still empty, which the scripted dialogs treat as a cancelled question.
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, QStringLiteral("sign.pdf"));
    // The job processes events from its frame onwards, so no call at all means that it never got
    // that far.
    EXPECT_EQ(dialogs.processEventsCalls, 0);
    EXPECT_EQ(window.printProgress(), nullptr);
    EXPECT_TRUE(window.memo()->isEnabled());

    const QString file = dir.filePath(QStringLiteral("sign.pdf"));
    dialogs.saveAnswers = {file};
    window.action(QStringLiteral("KP1"))->trigger();
    EXPECT_EQ(dialogs.saveRequests.size(), 2);
    EXPECT_GT(dialogs.processEventsCalls, 0);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters; five are read because the version follows
    // after a hyphen.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_EQ(window.printProgress(), nullptr);
}
