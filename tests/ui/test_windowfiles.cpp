/*
 * Takes whole windows through saving, opening, dropping, closing and starting again, and checks
 * that document, editor, preview and status bar agree afterwards. Answers to dialogs are queued
 * before the action that asks for them, and the messages shown are recorded for checking. The
 * windows meet in the file at LastStatePath(): closing writes it, and FormCreate() with an empty
 * path reads it, so its directory must outlive the windows that share it. The tests of long loads
 * look in from keepPainted(), which runs while a file is still being read or put into the editor.
 */
#include "model/document.h"
#include "persist/laststate.h"
#include "tests/support/outputfiles.h"
#include "tests/support/testwindow.h"
#include "ui/linegrid.h"
#include "ui/statuspanels.h"
#include "ui/widgetdialogs.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

using outputfiles::writeFile;

using Button = Dialogs::Button;

// Drags files over a control of the window and drops them there, as the
// desktop does.
void dropFiles(QWidget* target, const QStringList& paths)
{
    // Both events only point to this object and do not own it, so it has to live until the drop
    // has been handled.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // File managers offer the names as text too; the editor would paste them.
    data.setText(paths.join(u'\n'));
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A refused drag leaves this helper without sending the drop, but the calling test runs on and
    // fails on its own checks.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
}

// The window's own dialogs, its wait cursor and its repaints during long work,
// with a close of the window asked for at one moment of a load.
class ClosingDialogs : public WidgetDialogs
{
public:
    using WidgetDialogs::WidgetDialogs;
    // Asked at each repaint until it first answers true; left empty, no close is requested.
    std::function<bool()> moment;
    // Runs at most once, from inside keepPainted(), and must be set whenever moment is.
    std::function<void()> requestClose;
    // Stays true once the moment was met, which lets a test tell a close that was refused from one
    // never asked for.
    bool requested = false;

    void keepPainted() override
    {
        if (!requested && moment && moment()) {
            // Set before the call, so a nested keepPainted() does not ask a second time.
            requested = true;
            requestClose();
            // Past the pause between two repaints: this turn repaints, and
            // hands the window what is pending, the close included.
            QThread::msleep(120);
        }
        WidgetDialogs::keepPainted();
    }
};

// A sign of numbered lines, "line 1" … (sections "Line01" …)
QByteArray longSign(int lineCount)
{
    QByteArray content = "[Memo]\r\nCount=" + QByteArray::number(lineCount) + "\r\n";
    // rightJustified() pads but does not cut: 7 becomes "Line07" and 5000 stays "Line5000". The #
    // signs enclose the text and are not part of the line read back.
    for (int i = 1; i <= lineCount; ++i)
        content += "[Line" + QByteArray::number(i).rightJustified(2, '0') + "]\r\nLine=#line "
            + QByteArray::number(i) + "#\r\n";
    return content;
}

} // namespace

TEST(WindowFiles, SaveAsNewOpenBringsTheSheetBack)
{
    TestWindow w;
    const QString path = w.lastState.filePath(QStringLiteral("shop.mvf"));
    w->memo()->setPlainText(QStringLiteral("本日\n休業"));
    w.button("SBmode1")->click(); // edit mode is stored too
    w.action("KR1")->trigger();
    // Kept aside as the picture the reopened file has to reproduce pixel for pixel.
    const QImage sheet = w->document().previewImage.copy();

    w.dialogs.saveAnswers = {path};
    w.button("SBsave")->click(); // a new document: Save asks for the name
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(w->statusBar1()->panelText(1), QStringLiteral("shop.mvf"));

    w.dialogs.answers = {Button::Yes}; // "全文削除します"
    w.action("Mnew")->trigger();
    EXPECT_TRUE(w->memo()->toPlainText().isEmpty());
    // New puts the mode back to Real, so the edit mode found after the open can only come from the
    // file.
    EXPECT_EQ(w->document().settings.displayMode, DisplayMode::Real);
    EXPECT_TRUE(w->statusBar1()->panelText(1).isEmpty());

    w.dialogs.openAnswers = {path};
    w.button("SBopen")->click();
    EXPECT_EQ(w->document().settings.Memo1, QStringList({QStringLiteral("本日"), QStringLiteral("休業")}));
    EXPECT_EQ(w->editorLines(), w->document().settings.Memo1);
    EXPECT_EQ(w->statusBar1()->panelText(1), QStringLiteral("shop.mvf"));
    EXPECT_EQ(w->document().saveDialogFileName, path);
    EXPECT_TRUE(w.button("SBmode1")->isChecked());
    EXPECT_EQ(w->document().previewImage, sheet);
    // Open wrote the last state before it asked.
    EXPECT_TRUE(QFileInfo::exists(LastStatePath()));
    EXPECT_FALSE(w->document().RepaintSuppressed);

    // Typing after the open is still one document with the editor.
    QTest::keyClicks(w->memo(), QStringLiteral("x"));
    // The caret stands at the start after an open, so the typed letter lands before the first
    // line.
    EXPECT_EQ(w->document().settings.Memo1.first(), QStringLiteral("x本日"));
}

TEST(WindowFiles, DroppedFilesOpenWhereverTheyLand)
{
    struct Case
    {
        const char* name;
        QByteArray content; // empty: a settings file saved by the window
        QStringList text;
        bool namesFromFile;
    };
    const Case cases[] = {
        {"sign.mvf", {}, {QStringLiteral("営業中")}, true},
        {"note.txt", "first\r\nsecond\r\n", {QStringLiteral("first"), QStringLiteral("second")}, false},
    };
    for (const Case& c : cases) {
        for (const char* target : {"Memo1", "PaintBox1"}) {
            // A new window for each pair of file and target, so that no text or file name carries
            // over from the previous drop.
            TestWindow w;
            const QString path = w.lastState.filePath(QString::fromUtf8(c.name));
            if (c.content.isEmpty()) {
                // The window writes this file itself, then New empties it, so the text found after
                // the drop must have come from the file.
                w->memo()->setPlainText(QStringLiteral("営業中"));
                w.dialogs.saveAnswers = {path};
                w.action("Msaveas")->trigger();
                w.dialogs.answers = {Button::Yes};
                w.action("Mnew")->trigger();
                ASSERT_TRUE(w->document().settings.Memo1.isEmpty());
            } else {
                writeFile(path, c.content);
                w->memo()->setPlainText(QStringLiteral("old"));
            }
            QWidget* on = w.child(target);
            // A scroll area takes its drag and drop events on the viewport, not on the widget
            // around it.
            if (auto* memo = qobject_cast<QPlainTextEdit*>(on))
                on = memo->viewport();
            const QImage before = w->document().previewImage.copy();
            // New has put a question while preparing the settings file; without this it would
            // count as one asked by the drop.
            w.dialogs.messages.clear();

            // The second path names a file that was never written: only the first of several
            // dropped files is expected to open.
            dropFiles(on, {path, w.lastState.filePath(QStringLiteral("second.txt"))});

            EXPECT_EQ(w->document().settings.Memo1, c.text) << c.name << " on " << target;
            EXPECT_EQ(w->editorLines(), c.text) << c.name << " on " << target;
            // A settings file becomes the document's save name, while a plain text file must leave
            // the name alone.
            EXPECT_EQ(w->document().saveDialogFileName == path, c.namesFromFile) << c.name;
            // No question: a drop replaces the text at once, and the sheet follows.
            EXPECT_TRUE(w.dialogs.messages.isEmpty()) << c.name;
            EXPECT_NE(w->document().previewImage, before) << c.name << " on " << target;
        }
    }
}

TEST(WindowFiles, ClosingWritesTheLastStateTheNextStartShows)
{
    // Declared outside the windows, so that the second one starts from what the first left behind.
    LastStateDir config;
    QImage sheet;
    {
        TestPrinter printer;
        printer.setA4At600();
        ScriptedDialogs dialogs;
        MainWindow window(printer, &dialogs);
        window.FormCreate(QString());
        window.show();
        window.setGeometry(QRect(QPoint(40, 30), QSize(900, 600)));
        QApplication::processEvents();
        window.memo()->setPlainText(QStringLiteral("臨時休業"));
        sheet = window.document().previewImage.copy();
        // Read from the window after its events have run, as the platform may not grant exactly
        // the geometry asked for. pos() includes the frame and size() does not, but the second
        // window is measured the same way.
        const QRect placed(window.pos(), window.size());
        window.close();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(dialogs.messages.isEmpty()); // closing never asks
        ASSERT_TRUE(QFileInfo::exists(LastStatePath()));
        QFile file(LastStatePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("[Memo]"));

        TestPrinter printer2;
        printer2.setA4At600();
        ScriptedDialogs dialogs2;
        MainWindow again(printer2, &dialogs2);
        again.FormCreate(QString());
        // FormCreate() alone brings back text and placement; the window has not been shown yet.
        // The sheet is compared only after showing it.
        EXPECT_EQ(again.document().settings.Memo1, QStringList(QStringLiteral("臨時休業")));
        EXPECT_EQ(again.editorLines(), again.document().settings.Memo1);
        EXPECT_EQ(QRect(again.pos(), again.size()), placed);
        again.show();
        QApplication::processEvents();
        EXPECT_EQ(again.document().previewImage, sheet);
    }
}

TEST(WindowFiles, CommandLineFileTakesThePlaceOfTheLastState)
{
    TestWindow w;
    const QString path = w.lastState.filePath(QStringLiteral("poster.mvf"));
    w->memo()->setPlainText(QStringLiteral("ポスター"));
    w.dialogs.saveAnswers = {path};
    w.action("Msaveas")->trigger();
    // The last state now holds a different text from the saved file, so the result tells which of
    // the two the start took.
    w->memo()->setPlainText(QStringLiteral("last"));
    w->close();

    TestPrinter printer;
    printer.setA4At600();
    ScriptedDialogs dialogs;
    MainWindow window(printer, &dialogs);
    window.FormCreate(path);
    EXPECT_EQ(window.document().settings.Memo1, QStringList(QStringLiteral("ポスター")));
    EXPECT_EQ(window.statusBar1()->panelText(1), QStringLiteral("poster.mvf"));
    EXPECT_FALSE(window.document().RepaintSuppressed);
    // A wait cursor set for the load has to be taken off again by the time FormCreate() returns.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WindowFiles, StartTellsWhenTheLastPrinterIsGone)
{
    struct Case
    {
        const char* name;
        QByteArray printerSection;
        bool systemAnswered;
        // Empty when the start has nothing to report; the first status panel must then be empty
        // too.
        QString message;
    };
    const QString fallback = QStringLiteral("プリンタ「Mivro PDF」で印刷します。");
    const Case cases[] = {
        {"listed printer", "[Printer]\r\nIndex=0\r\n", true, QString()},
        {"no printer kept", "", true, QString()},
        {"index past the list", "[Printer]\r\nIndex=5\r\n", true,
         QStringLiteral("前回のプリンタが見つかりません。") + fallback},
        {"printing system silent", "[Printer]\r\nIndex=1\r\n", false,
         QStringLiteral("印刷サービス（CUPS）が応答しないため、前回のプリンタを使えません。") + fallback},
    };
    for (const Case& c : cases) {
        LastStateDir config;
        QDir().mkpath(QFileInfo(LastStatePath()).path());
        // Must be in place before FormCreate(), which reads it because no path is given.
        writeFile(LastStatePath(), "[System]\r\nVersion=4.3\r\n" + c.printerSection);
        TestPrinter printer;
        printer.setA4At600();
        // With two names, Index=0 is in the list and Index=5 is past its end. In the silent case
        // the list has one name, so Index=1 is outside it as well, and only systemAnswered decides
        // which message appears.
        if (c.systemAnswered)
            printer.setPrinterNames({QStringLiteral("Laser"), QStringLiteral("Mivro PDF")}, 1);
        else
            printer.setPrinterNames({QStringLiteral("Mivro PDF")}, 0);
        printer.setSystemAnswered(c.systemAnswered);
        ScriptedDialogs dialogs;
        MainWindow window(printer, &dialogs);
        window.FormCreate(QString());
        window.show();
        QApplication::processEvents();
        // Told in the status bar: nothing stops the user at the start.
        EXPECT_TRUE(dialogs.messages.isEmpty()) << c.name;
        EXPECT_EQ(window.statusBar1()->panelText(0), c.message) << c.name;
        if (!c.message.isEmpty()) {
            // Checked only where a message was given, since that is where the window says it has
            // changed to another printer.
            EXPECT_EQ(printer.printerIndex(), printer.defaultPrinterIndex()) << c.name;
        }
    }
}

TEST(WindowFiles, ThePreviewStaysInPlaceWhileAFailedOpenIsReported)
{
    TestWindow w;
    w->memo()->setPlainText(QStringLiteral("看板"));
    QApplication::processEvents();
    const QString bad = w.lastState.filePath(QStringLiteral("bad.mvf"));
    // STColor is no colour: the read fails.
    writeFile(bad, "[Font]\r\nSTColor=red\r\n[Memo]\r\nCount=1\r\n[Line01]\r\nLine=#bad#\r\n");
    // Taken after the events have run, so these are the laid-out positions and not those from
    // before the first layout.
    const QRect fontBar = w.child("PanelL1")->geometry();
    const QRect panel = w.child("PanelL2")->geometry();

    QRect fontBarDuring;
    QRect panelDuring;
    // Runs while a message is up. The question about deleting the text comes through here too and
    // is passed over; if the failure were never reported, both rectangles would stay null and the
    // comparisons below would fail.
    w.dialogs.onMessage = [&](const ScriptedDialogs::Message& m) {
        if (m.text != QStringLiteral("ファイルを開けませんでした！"))
            return;
        // What the window shows behind the box, once it has been laid out.
        QApplication::processEvents();
        fontBarDuring = w.child("PanelL1")->geometry();
        panelDuring = w.child("PanelL2")->geometry();
    };
    w.dialogs.answers = {Button::Yes}; // "全文削除します"
    w.dialogs.openAnswers = {bad};
    w.action("Mopen")->trigger();

    // The question about deleting the text, then the report of the failure.
    ASSERT_EQ(w.dialogs.messages.size(), 2);
    EXPECT_EQ(fontBarDuring, fontBar);
    EXPECT_EQ(panelDuring, panel);
    EXPECT_TRUE(w.child("PanelL2")->isVisible());
    // Although the deletion was agreed to, a failed read must leave the old text in the document.
    EXPECT_EQ(w->document().settings.Memo1, QStringList{QStringLiteral("看板")});
}

TEST(WindowFiles, ACloseDuringALoadIsIgnoredAndOneAfterItCloses)
{
    // Long enough that the read and the editor's fill both repaint on the way.
    constexpr int lineCount = 5000;
    const QByteArray content = longSign(lineCount);

    enum class Request
    {
        CloseEvent, // what the desktop's close box gives the window
        CloseCall, // the program's own close()
    };
    struct Case
    {
        const char* name;
        Request request;
        bool inFill; // during the editor's fill, else during the read
    };
    const Case cases[] = {
        {"close box during the read", Request::CloseEvent, false},
        {"close() during the read", Request::CloseCall, false},
        {"close box during the editor's fill", Request::CloseEvent, true},
        {"close() during the editor's fill", Request::CloseCall, true},
    };
    for (const Case& c : cases) {
        LastStateDir config;
        const QString path = config.filePath(QStringLiteral("long.mvf"));
        writeFile(path, content);
        TestPrinter printer;
        printer.setA4At600();
        ClosingDialogs dialogs(nullptr);
        MainWindow window(printer, &dialogs);
        window.resize(820, 560);
        window.show();
        QApplication::processEvents();
        // The later check that no close wrote the last state means something only if the file is
        // absent now.
        ASSERT_FALSE(QFileInfo::exists(LastStatePath())) << c.name;

        const Document& doc = window.document();
        QPlainTextEdit* memo = window.memo();
        dialogs.moment = [&] {
            const bool textRead = doc.settings.Memo1.size() == lineCount;
            // An empty QPlainTextEdit still has one block, so 1 - 1 = 0 means the fill has not
            // begun.
            const int editorLines = memo->blockCount() - 1;
            // In the fill the document already has all 5000 lines while the editor has between 1
            // and 4999; during the read the document is still short of 5000.
            return c.inFill ? textRead && editorLines > 0 && editorLines < lineCount : !textRead;
        };
        bool called = false;
        bool closedByCall = false;
        dialogs.requestClose = [&] {
            if (c.request == Request::CloseEvent) {
                // Sent to the native window's object, not to the widget, as a close from the
                // desktop arrives. The event queue takes ownership of the event.
                QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent);
            } else {
                // The zero timer holds the call back until events are next processed, so close()
                // runs inside the repaint and not directly from requestClose.
                QTimer::singleShot(0, &window, [&] {
                    called = true;
                    closedByCall = window.close();
                });
            }
        };

        dropFiles(&window, {path});
        // Lets through what is still queued, so a close that was merely put off would show itself
        // here.
        QApplication::processEvents();

        // If no repaint met the moment, nothing was asked and the checks below would prove
        // nothing.
        ASSERT_TRUE(dialogs.requested) << c.name;
        if (c.request == Request::CloseCall) {
            EXPECT_TRUE(called) << c.name;
            // close() returns false when the window refuses the close event; called, checked
            // first, shows that this false is an answer and not just the starting value.
            EXPECT_FALSE(closedByCall) << c.name;
        }
        EXPECT_TRUE(window.isVisible()) << c.name;
        EXPECT_EQ(doc.settings.Memo1.size(), lineCount) << c.name;
        EXPECT_EQ(doc.settings.Memo1.last(), QStringLiteral("line 5000")) << c.name;
        EXPECT_EQ(window.editorLines(), doc.settings.Memo1) << c.name;
        // A close would have written the half-read document as the last state.
        EXPECT_FALSE(QFileInfo::exists(LastStatePath())) << c.name;

        // Once the file is in, the window closes as ever, with the whole sign.
        EXPECT_TRUE(window.close()) << c.name;
        EXPECT_FALSE(window.isVisible()) << c.name;
        QFile lastState(LastStatePath());
        ASSERT_TRUE(lastState.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray written = lastState.readAll();
        // The count together with the last line shows that the sign was written to its end.
        EXPECT_TRUE(written.contains("Count=5000\r\n")) << c.name;
        EXPECT_TRUE(written.contains("line 5000")) << c.name;
    }
}

TEST(WindowFiles, ALongSignGoesIntoTheEditorOnceAndInPartsUnderTheWaitCursor)
{
    constexpr int lineCount = 5000;
    TestWindow w;
    const QString path = w.lastState.filePath(QStringLiteral("long.mvf"));
    writeFile(path, longSign(lineCount));
    QPlainTextEdit* memo = w->memo();
    // What the window's repaints see while the editor fills.
    QList<int> editorLinesSeen;
    QList<Qt::CursorShape> cursorsSeen;
    // Records only repaints in the middle of the fill: the document has all its lines, the editor
    // some but not all. Those during the read, or with the editor empty or full, are passed over.
    w.dialogs.onKeepPainted = [&] {
        const int lines = memo->blockCount() - 1;
        if (w->document().settings.Memo1.size() != lineCount || lines == 0 || lines == lineCount)
            return;
        editorLinesSeen.append(lines);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // The arrow stands for no override cursor, so a repaint without the wait cursor fails the
        // count below.
        cursorsSeen.append(cursor ? cursor->shape() : Qt::ArrowCursor);
    };
    QSignalSpy replaced(memo, &QPlainTextEdit::textChanged);
    // The line page as once shown, its grid built.
    w->buildAllPages();
    ASSERT_NE(w->lineGrid(), nullptr);
    QAbstractItemModel* grid = w->lineGrid()->model();
    // Connected after the grid is built, so that only the notices caused by the open are counted.
    QSignalSpy gridHeader(grid, &QAbstractItemModel::headerDataChanged);

    w.dialogs.openAnswers = {path};
    w.action("Mopen")->trigger();

    ASSERT_EQ(w->document().settings.Memo1.size(), lineCount);
    EXPECT_EQ(w->editorLines(), w->document().settings.Memo1);
    // Emptied by the reset before the read, then the text read: once.
    EXPECT_EQ(replaced.count(), 2);
    // Without at least one repaint seen during the fill, the cursor check on the next line would
    // hold for two empty lists.
    EXPECT_FALSE(editorLinesSeen.isEmpty());
    EXPECT_EQ(cursorsSeen.count(Qt::WaitCursor), cursorsSeen.size());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // As any text put into the editor: the caret at the start, nothing to undo.
    EXPECT_EQ(memo->textCursor().position(), 0);
    EXPECT_FALSE(memo->document()->isUndoAvailable());
    EXPECT_FALSE(memo->document()->isModified());
    EXPECT_EQ(w->memoline()->panelText(0), QStringLiteral("5000 行"));
    EXPECT_EQ(w->memoline()->panelText(1), QStringLiteral("1:1"));
    // The grid's row headers, the lines' texts, hear of the rows read
    // together rather than one by one.
    QApplication::processEvents();
    // The bound leaves room for a few notices covering many rows, but not for one per line, which
    // would be 5000.
    EXPECT_LT(gridHeader.count(), 10);
    EXPECT_EQ(grid->headerData(lineCount - 1, Qt::Vertical).toString(), QStringLiteral("line 5000"));
    // The header view keeps its own count of sections, which must have followed the rows added to
    // the model.
    EXPECT_EQ(w->lineGrid()->verticalHeader()->count(), grid->rowCount());

    // Typing goes on in the whole text.
    QTest::keyClicks(memo, QStringLiteral("x"));
    EXPECT_EQ(w->document().settings.Memo1.first(), QStringLiteral("xline 1"));
    // A letter typed into the first line changes that line alone; the document must neither lose
    // nor gain lines.
    EXPECT_EQ(w->document().settings.Memo1.size(), lineCount);
}
