/*
 * Runs the file commands on a test document with scripted dialogs and checks the text, the
 * settings, the remembered file names and the files on disk afterwards. A test queues its answers
 * first, calls the command, then reads the messages and file requests that the dialogs recorded.
 * Two names drive much of the behaviour: saveDialogFileName decides whether Save writes at once or
 * asks, and openDialogFileName supplies the name that a dialog proposes. Open and the
 * settings-only read also write the last state file, from which the document comes back when
 * reading fails.
 */
#include "commands/filecommands.h"

#include "commands/editorcommands.h"
#include "commands/startup.h"
#include "persist/laststate.h"
#include "persist/settingsfile.h"
#include "tests/support/editordocument.h"
#include "tests/support/laststatedir.h"
#include "tests/support/outputfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

using outputfiles::writeFile;

using Button = Dialogs::Button;
using Kind = Dialogs::Kind;

// A missing file and an empty one both give an empty array, so compare the result with non-empty
// content to prove that a file was written.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names of the files in a folder, sorted.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The test framework builds a new fixture for each test, so answers, recorded messages and files
// do not carry over from one test to the next.
class FileCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t.printer.setA4At600();
        // A fatal failure in SetUp skips the test body, so no command runs while the last state
        // path lies outside the temporary folder.
        ASSERT_TRUE(LastStatePath().startsWith(dir.path()));
        // Tests list this subfolder to prove that a command wrote no document, so it holds only
        // what they put there through docPath.
        QDir().mkpath(dir.filePath(QStringLiteral("docs")));
    }

    // An empty name gives the folder itself, which is how filesIn is called on it.
    QString docPath(const QString& name) const { return dir.filePath(QStringLiteral("docs/") + name); }

    void setText(const QStringList& lines) { SetDocumentText(doc, lines); }

    // A settings file with these lines and right alignment, written by another document.
    QString writeSettingsFile(const QString& name, const QStringList& lines)
    {
        // A separate document does the writing, so the fixture's own text, settings and file names
        // stay as the test set them.
        TestDocument other;
        other.printer.setA4At600();
        other.doc.settings.Memo1 = lines;
        // A reset document has 1 here, so a 2 found after reading can only have come from the
        // file.
        other.doc.settings.RGSET = 2;
        const QString path = docPath(name);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(SaveSettingsFile(other.doc, path));
        return path;
    }

    // Every command ends with repaints allowed and the normal cursor.
    void expectClean()
    {
        EXPECT_FALSE(doc.RepaintSuppressed);
        EXPECT_FALSE(t.dialogs.busy);
    }

    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // document does and outlasts it.
    LastStateDir dir;
    EditorDocument t;
    // This reference and the next point into t, so they must stay declared below it.
    Document& doc = t.doc;
    ScriptedDialogs& dialogs = t.dialogs;
};

} // namespace

// Runs each command with the answer No and compares the question shown. New, Open and the text
// import ask only when there is text to lose; Delete all and Close ask on an empty document too.
TEST_F(FileCommands, WhichCommandsAsk)
{
    const QString deleteText = QStringLiteral("全文削除します");
    struct Case
    {
        const char* command;
        std::function<void(Document&)> run;
        bool withText;
        // An empty string means that the command must show no message at all.
        QString question;
    };
    const Case cases[] = {
        {"New", MnewClick, false, QString()},
        {"New", MnewClick, true, deleteText},
        {"Open", MopenClick, false, QString()},
        {"Open", MopenClick, true, deleteText},
        {"Text import", MTopenClick, false, QString()},
        {"Text import", MTopenClick, true, deleteText},
        {"Delete all", MdeleteallClick, false, QStringLiteral("全文削除してもよろしいですか？")},
        {"Close", McloseClick, false, QStringLiteral("ファイルに保存しますか")},
    };
    for (const Case& c : cases) {
        // The name alone does not tell the two rows of one command apart; the row with a question
        // is the one with text.
        SCOPED_TRACE(c.command);
        // All rows share one document, so the text is set again for each, whatever the row before
        // left.
        setText(c.withText ? QStringList{QStringLiteral("看板")} : QStringList{});
        // The recorded messages add up, and without this the count of one below would include
        // those of earlier rows.
        dialogs.messages.clear();
        // Assigning replaces the list, so a No left unused by a row without a question does not
        // answer the next one. No file answer is queued, so a file dialog that does open counts as
        // cancelled.
        dialogs.answers = {Button::No};
        c.run(doc);
        if (c.question.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        } else {
            // Fatal, because the lines below index the first message.
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].text, c.question);
            EXPECT_EQ(dialogs.messages[0].kind, Kind::Warning);
            EXPECT_EQ(dialogs.messages[0].buttons, Button::Yes | Button::No);
        }
        expectClean();
    }
}

// Close is not in this list: its No means closing without saving, which discards the document,
// while No to these four means not going ahead.
TEST_F(FileCommands, DeclinedQuestionsChangeNothing)
{
    for (auto command : {MnewClick, MopenClick, MTopenClick, MdeleteallClick}) {
        setText({QStringLiteral("看板")});
        // Neither the reset value 1 nor anything the loop sets elsewhere, so a command that reset
        // the settings in spite of the No would be noticed.
        doc.settings.RGSET = 2;
        dialogs.answers = {Button::No};
        command(doc);
        EXPECT_EQ(doc.settings.Memo1, QStringList{QStringLiteral("看板")});
        EXPECT_EQ(doc.settings.RGSET, 2);
        // The question comes before the file dialog, so a No must keep that dialog from opening.
        // The list is not cleared between passes and so covers the earlier commands as well.
        EXPECT_TRUE(dialogs.openRequests.isEmpty());
        expectClean();
    }
}

// Open saves the current document to the last state file whatever the answer is. The file is read
// into a second document, because the first still holds the text and would prove nothing.
TEST_F(FileCommands, OpenWritesTheLastStateEvenWhenDeclined)
{
    setText({QStringLiteral("前の看板")});
    dialogs.answers = {Button::No};
    MopenClick(doc);

    TestDocument last;
    ASSERT_TRUE(LoadSettingsFile(last.doc, LastStatePath(), LoadMode::OpenDocument));
    EXPECT_EQ(last.doc.settings.Memo1, QStringList{QStringLiteral("前の看板")});
}

// The document is empty, so no question comes and only a file answer is queued. After a successful
// read both dialog names hold the full path, and the status shows the name part.
TEST_F(FileCommands, OpenReadsTheChosenFile)
{
    const QString path
        = writeSettingsFile(QStringLiteral("sign.mvf"), {QStringLiteral("本日"), QStringLiteral("休業")});
    // A full path from an earlier open, to show that the dialog is offered the name without its
    // folder.
    doc.openDialogFileName = docPath(QStringLiteral("earlier.mvf"));
    dialogs.openAnswers = {path};
    MopenClick(doc);

    ASSERT_EQ(dialogs.openRequests.size(), 1);
    const Dialogs::FileRequest& request = dialogs.openRequests[0];
    EXPECT_EQ(request.title, QStringLiteral("ファイルを開く"));
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("mvf"));
    EXPECT_EQ(request.fileName, QStringLiteral("earlier.mvf")); // the name part only
    EXPECT_EQ(request.filter, FileDialogFilter());

    EXPECT_EQ(doc.settings.Memo1, QStringList({QStringLiteral("本日"), QStringLiteral("休業")}));
    // The editor's text ends each line with a line feed, the last one too, so two lines give two
    // line feeds.
    EXPECT_EQ(t.editor.text(), QStringLiteral("本日\n休業\n"));
    EXPECT_EQ(doc.settings.RGSET, 2);
    // With a full path here a later Save writes to this file without asking.
    EXPECT_EQ(doc.saveDialogFileName, path);
    EXPECT_EQ(doc.openDialogFileName, path);
    EXPECT_EQ(doc.statusFileName, QStringLiteral("sign.mvf"));
    EXPECT_TRUE(t.view.previewPanelVisible);
    // expectClean sees only the final state; this shows that the busy cursor was switched at some
    // point during the read.
    EXPECT_GT(dialogs.busyChanges, 0);
    expectClean();
}

// When the read fails, Open reloads the last state file it wrote at the start. That brings back
// text and settings, but the file names then point to the last state file and not to the
// document's former file.
TEST_F(FileCommands, FailedOpenBringsBackThePreviousDocument)
{
    // STColor is no colour: the read stops there.
    const QString bad = docPath(QStringLiteral("bad.mvf"));
    // The memo holds a line "bad", so text taken from this file in spite of the failure would show
    // up in the checks below.
    writeFile(bad, "[Font]\r\nSTColor=red\r\n[Memo]\r\nCount=1\r\n[Line01]\r\nLine=#bad#\r\n");
    setText({QStringLiteral("前の看板")});
    // Differs from the reset value 1, so a 0 at the end proves that the old settings were restored
    // and not merely reset.
    doc.settings.RGSET = 0;
    // The document has text, so the question comes first; it is message 0 and the error is message
    // 1.
    dialogs.answers = {Button::Yes};
    dialogs.openAnswers = {bad};
    MopenClick(doc);

    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("ファイルを開けませんでした！"));
    EXPECT_EQ(dialogs.messages[1].kind, Kind::Error);
    EXPECT_EQ(dialogs.messages[1].buttons, static_cast<int>(Button::Ok));
    EXPECT_EQ(doc.settings.Memo1, QStringList{QStringLiteral("前の看板")});
    EXPECT_EQ(t.editor.text(), QStringLiteral("前の看板\n"));
    EXPECT_EQ(doc.settings.RGSET, 0);
    EXPECT_EQ(doc.saveDialogFileName, LastStatePath());
    EXPECT_EQ(doc.statusFileName, QFileInfo(LastStatePath()).fileName());
    expectClean();
}

// Yes leads past the question to the file dialog, which has no answer queued and so counts as
// cancelled.
TEST_F(FileCommands, OpenCancelledKeepsTheDocument)
{
    setText({QStringLiteral("看板")});
    doc.openDialogFileName = docPath(QStringLiteral("a.mvf"));
    dialogs.answers = {Button::Yes};
    MopenClick(doc);
    EXPECT_EQ(doc.settings.Memo1, QStringList{QStringLiteral("看板")});
    // The status takes the name part of openDialogFileName even though no file was read.
    EXPECT_EQ(doc.statusFileName, QStringLiteral("a.mvf"));
    expectClean();
}

// An empty saveDialogFileName sends Save on to the Save As dialog. With no answer queued the
// dialog is cancelled, so there is neither a file nor an error message.
TEST_F(FileCommands, SaveOfANewDocumentGoesToSaveAsAndCancellingWritesNothing)
{
    setText({QStringLiteral("看板")});
    MsaveClick(doc);
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].title, QStringLiteral("ファイルの保存"));
    EXPECT_EQ(dialogs.saveRequests[0].filterIndex, 1);
    EXPECT_EQ(dialogs.saveRequests[0].defaultSuffix, QStringLiteral("mvf"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(filesIn(docPath(QString())).isEmpty());
    EXPECT_FALSE(QFile::exists(LastStatePath()));
    // The name stays empty, so the next Save asks again.
    EXPECT_TRUE(doc.saveDialogFileName.isEmpty());
}

// Follows the two names through Save As, a cancelled Save As and a plain Save. The dialog proposes
// openDialogFileName, while Save writes to saveDialogFileName.
TEST_F(FileCommands, SaveAsThenSave)
{
    setText({QStringLiteral("看板")});
    doc.openDialogFileName = QStringLiteral("opened.mvf");
    const QString path = docPath(QStringLiteral("new.mvf"));
    dialogs.saveAnswers = {path};
    MsaveasClick(doc);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, QStringLiteral("opened.mvf"));
    EXPECT_EQ(doc.saveDialogFileName, path);
    // Only the name part is kept here, in contrast to Open, which stores the full path in both
    // names.
    EXPECT_EQ(doc.openDialogFileName, QStringLiteral("new.mvf"));
    EXPECT_EQ(doc.statusFileName, QStringLiteral("new.mvf"));
    EXPECT_TRUE(QFile::exists(path));
    expectClean();

    // Cancelled afterwards: the full path stays and Save writes there again.
    MsaveasClick(doc);
    // The one queued answer was used by the first Save As, so this second dialog counts as
    // cancelled. It already proposes the name saved before.
    EXPECT_EQ(dialogs.saveRequests[1].fileName, QStringLiteral("new.mvf"));
    EXPECT_EQ(doc.saveDialogFileName, path);
    MsaveClick(doc);
    // Still the two requests of the Save As calls: Save had a full path and opened no dialog.
    EXPECT_EQ(dialogs.saveRequests.size(), 2);
    EXPECT_TRUE(QFile::exists(docPath(QStringLiteral("new.$$$")))); // the first save, kept aside
}

// A name without a folder does not say where to write, so Save opens the dialog and proposes that
// name instead of writing to the current directory.
TEST_F(FileCommands, SaveToABareNameAsksForAFolder)
{
    doc.saveDialogFileName = QStringLiteral("mivro.ini");
    MsaveClick(doc);
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, QStringLiteral("mivro.ini"));
}

// The name has a folder, so Save writes without a dialog, and the missing folder makes it fail.
// Both names stay as they were, so the user can try again.
TEST_F(FileCommands, FailedSaveKeepsTheFileNames)
{
    doc.saveDialogFileName = docPath(QStringLiteral("no/such/folder/a.mvf"));
    doc.openDialogFileName = QStringLiteral("b.mvf");
    MsaveClick(doc);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("ファイルを保存できませんでした！"));
    EXPECT_EQ(dialogs.messages[0].kind, Kind::Error);
    EXPECT_EQ(doc.saveDialogFileName, docPath(QStringLiteral("no/such/folder/a.mvf")));
    EXPECT_EQ(doc.openDialogFileName, QStringLiteral("b.mvf"));
    expectClean();
}

// No means closing without saving. Text, settings and names return to those of a new document, and
// nothing is written on the way.
TEST_F(FileCommands, CloseAnsweredNoDiscardsEverythingAndWritesNothing)
{
    setText({QStringLiteral("看板")});
    // This and the next setting differ from their reset values, 1 and false, so the checks below
    // prove a real reset.
    doc.settings.RGSET = 2;
    doc.settings.CBlinefont = true;
    // A full path that could be written: had Close saved in spite of the No, a.mvf would appear in
    // the folder.
    doc.saveDialogFileName = docPath(QStringLiteral("a.mvf"));
    dialogs.answers = {Button::No};
    McloseClick(doc);
    EXPECT_TRUE(doc.settings.Memo1.isEmpty());
    EXPECT_TRUE(t.editor.text().isEmpty());
    EXPECT_EQ(doc.settings.RGSET, 1);
    EXPECT_FALSE(doc.settings.CBlinefont);
    EXPECT_TRUE(doc.saveDialogFileName.isEmpty());
    EXPECT_TRUE(filesIn(docPath(QString())).isEmpty());
    EXPECT_TRUE(dialogs.saveRequests.isEmpty());
}

// Yes saves first and discards only after the file is written. The first half saves through the
// dialog, the second fails to write and must keep the document.
TEST_F(FileCommands, CloseAnsweredYes)
{
    // A new document: the save dialog as it was last set up (here by Save As).
    setText({QStringLiteral("看板")});
    // No answer is queued, so this Save As is cancelled and leaves the save name empty. It
    // accounts for the first of the two requests counted below.
    MsaveasClick(doc);
    const QString path = docPath(QStringLiteral("closed.mvf"));
    dialogs.answers = {Button::Yes};
    dialogs.saveAnswers = {path};
    McloseClick(doc);
    ASSERT_EQ(dialogs.saveRequests.size(), 2);
    EXPECT_EQ(dialogs.saveRequests[1].title, QStringLiteral("ファイルの保存"));
    // The file is read into another document because Close has emptied the first one.
    TestDocument saved;
    ASSERT_TRUE(LoadSettingsFile(saved.doc, path, LoadMode::OpenDocument));
    EXPECT_EQ(saved.doc.settings.Memo1, QStringList{QStringLiteral("看板")});
    EXPECT_TRUE(doc.settings.Memo1.isEmpty());

    // Writing fails: the document stays, the caret goes to the start.
    setText({QStringLiteral("残る")});
    // The caret starts away from 0, so finding it at 0 later proves that the failed save moved it.
    t.editor.setSelection(2, 0);
    // A full path, so Close tries to write at once without opening a dialog.
    doc.saveDialogFileName = docPath(QStringLiteral("no/such/folder/a.mvf"));
    dialogs.answers = {Button::Yes};
    McloseClick(doc);
    // The list still has the messages of the first half, so the newest one is checked.
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("ファイルを保存できませんでした！"));
    EXPECT_EQ(doc.settings.Memo1, QStringList{QStringLiteral("残る")});
    EXPECT_EQ(doc.saveDialogFileName, docPath(QStringLiteral("no/such/folder/a.mvf")));
    EXPECT_EQ(t.editor.selectionStart(), 0);
    expectClean();
}

// Close must set up the save dialog itself, not reuse the title, filter and suffix that the
// command before it left there.
TEST_F(FileCommands, CloseOffersASettingsFileWhateverTheSaveDialogLastServed)
{
    // Before any set-up, after Save As, and after a text export (whose
    // dialog would give the settings file a ".txt" name).
    const std::function<void()> before[] = {
        [] {},
        [this] {
            // A null string as an answer stands for a cancelled dialog.
            dialogs.saveAnswers = {QString()};
            MsaveasClick(doc);
        },
        [this] {
            // This export succeeds, so the text file settings were the last ones the save dialog
            // was given.
            dialogs.saveAnswers = {docPath(QStringLiteral("sign.txt"))};
            MTsaveClick(doc);
        },
    };
    // The functions have no names, so the index identifies the failing one: 0 is no set-up, 1 Save
    // As, 2 the text export.
    for (size_t i = 0; i < std::size(before); ++i) {
        SCOPED_TRACE(i);
        dialogs.saveRequests.clear();
        setText({QStringLiteral("看板")});
        // Without a save name Close has to open the dialog, which is what this test looks at.
        doc.saveDialogFileName.clear();
        before[i]();
        dialogs.answers = {Button::Yes};
        dialogs.saveAnswers = {QString()};
        McloseClick(doc);
        ASSERT_FALSE(dialogs.saveRequests.isEmpty());
        // Passes 1 and 2 record a request of their own before Close does, so the last one is
        // Close's.
        const Dialogs::FileRequest& request = dialogs.saveRequests.last();
        EXPECT_EQ(request.title, QStringLiteral("ファイルの保存"));
        EXPECT_EQ(request.filter, FileDialogFilter());
        EXPECT_EQ(request.filterIndex, 1);
        EXPECT_EQ(request.defaultSuffix, QStringLiteral("mvf"));
        // The dialog cancelled after the user asked to save: nothing is discarded.
        EXPECT_EQ(doc.settings.Memo1, QStringList{QStringLiteral("看板")});
        EXPECT_TRUE(doc.saveDialogFileName.isEmpty());
    }
}

// Dismissing the question is a third outcome beside Yes and No. It must not be treated as No,
// which would discard the text.
TEST_F(FileCommands, CloseWithTheQuestionDismissedKeepsTheDocument)
{
    setText({QStringLiteral("看板")});
    dialogs.answers = {Button::Cancel};
    McloseClick(doc);
    EXPECT_EQ(doc.settings.Memo1, QStringList{QStringLiteral("看板")});
}

// Delete all empties the text and forgets the file names, but keeps the settings and the line
// table, unlike New, which resets the settings too.
TEST_F(FileCommands, DeleteAllKeepsSettingsAndLineTable)
{
    setText({QStringLiteral("一"), QStringLiteral("二")});
    doc.settings.RGSET = 2;
    doc.settings.CBlinefont = true;
    // Several fields are filled in, so a row that was reset to its defaults would differ from the
    // expected one.
    LineSettings row;
    row.Text = QStringLiteral("一");
    row.FontName = QStringLiteral("IPAMincho");
    row.FontColor = QStringLiteral("赤色");
    row.Effect = QStringLiteral("影");
    row.Bai = QStringLiteral("50");
    doc.lineTable.setRow(1, row);
    doc.openDialogFileName = docPath(QStringLiteral("opened.mvf"));
    doc.saveDialogFileName = docPath(QStringLiteral("opened.mvf"));

    MdeleteallClick(doc);

    EXPECT_TRUE(doc.settings.Memo1.isEmpty());
    EXPECT_TRUE(t.editor.text().isEmpty());
    EXPECT_EQ(doc.settings.RGSET, 2);
    EXPECT_TRUE(doc.settings.CBlinefont);
    // The expected row is a copy with only the text cleared, so the comparison covers the other
    // fields as well.
    LineSettings kept = row;
    kept.Text.clear(); // the row's copy of its line follows the text
    EXPECT_EQ(doc.lineTable.row(1), kept);
    EXPECT_EQ(doc.statusFileName, QStringLiteral("opened.mvf"));
    // Both names are gone although the status still shows the old one, so the next Save asks for a
    // file and does not overwrite opened.mvf with an empty document.
    EXPECT_TRUE(doc.openDialogFileName.isEmpty());
    EXPECT_TRUE(doc.saveDialogFileName.isEmpty());
    EXPECT_EQ(doc.editorStatus.lineCount, QStringLiteral("0 行"));
    expectClean();
}

// New after a Yes resets text, settings and names, and hides the preview panel meanwhile.
TEST_F(FileCommands, NewResetsTheDocument)
{
    setText({QStringLiteral("看板")});
    doc.settings.RGSET = 2;
    doc.settings.hani = 2;
    doc.saveDialogFileName = docPath(QStringLiteral("a.mvf"));
    doc.setStatusFileName(QStringLiteral("a.mvf"));
    dialogs.answers = {Button::Yes};
    // Drops the calls recorded so far, so the order checked below is that of the calls made by
    // New.
    t.view.clearCalls();
    MnewClick(doc);
    EXPECT_TRUE(doc.settings.Memo1.isEmpty());
    EXPECT_EQ(doc.settings.RGSET, 1);
    EXPECT_EQ(doc.settings.hani, 0);
    EXPECT_TRUE(doc.saveDialogFileName.isEmpty());
    EXPECT_TRUE(doc.statusFileName.isEmpty());
    // The preview panel is hidden while the document is reset.
    EXPECT_LT(t.view.indexOf(QStringLiteral("setPreviewPanelVisible(false)")),
              t.view.indexOf(QStringLiteral("printRangeControlsEnabled(off,off,off)")));
    // The panel is back at the end; the order check above covers only the hiding.
    EXPECT_TRUE(t.view.previewPanelVisible);
    expectClean();
}

// The file brings its own text and alignment 2, and only the alignment may be taken over. No
// question is asked, since the document's text is not at risk.
TEST_F(FileCommands, SettingsOnlyReadKeepsTheTextAndTheDocumentFileName)
{
    const QString path = writeSettingsFile(QStringLiteral("style.mvf"), {QStringLiteral("別の文")});
    setText({QStringLiteral("看板")});
    doc.saveDialogFileName = docPath(QStringLiteral("mine.mvf"));
    doc.openDialogFileName = docPath(QStringLiteral("mine.mvf"));
    doc.setStatusFileName(QStringLiteral("mine.mvf"));
    dialogs.openAnswers = {path};
    MmvfreadClick(doc);

    ASSERT_EQ(dialogs.openRequests.size(), 1);
    EXPECT_EQ(dialogs.openRequests[0].title, QStringLiteral("書式のみ読み込み"));
    EXPECT_TRUE(dialogs.openRequests[0].fileName.isEmpty());
    EXPECT_EQ(doc.settings.Memo1, QStringList{QStringLiteral("看板")});
    EXPECT_EQ(doc.settings.RGSET, 2);
    // The document keeps its own file, so a later Save does not overwrite the file the style came
    // from.
    EXPECT_EQ(doc.saveDialogFileName, docPath(QStringLiteral("mine.mvf")));
    // The open name is cut down to its name part, and the status name is cleared.
    EXPECT_EQ(doc.openDialogFileName, QStringLiteral("mine.mvf"));
    EXPECT_TRUE(doc.statusFileName.isEmpty());
    // The last state is written on success too, because it has to exist before the read can fail.
    EXPECT_TRUE(QFile::exists(LastStatePath()));
    expectClean();
}

TEST_F(FileCommands, FailedSettingsOnlyReadBringsBackTheDocument)
{
    const QString bad = docPath(QStringLiteral("bad.mvf"));
    // Set=2 is a valid alignment standing before the empty colour that fails. If it were applied
    // and not undone, RGSET would end up as 2 and not 0.
    writeFile(bad, "[Prop]\r\nSet=2\r\n[Font]\r\nSTColor=\r\n");
    setText({QStringLiteral("看板")});
    doc.settings.RGSET = 0;
    dialogs.openAnswers = {bad};
    MmvfreadClick(doc);
    // Only the error appears, as this command asks no question first.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("ファイルを読み込めませんでした！"));
    EXPECT_EQ(doc.settings.Memo1, QStringList{QStringLiteral("看板")});
    EXPECT_EQ(doc.settings.RGSET, 0);
    EXPECT_EQ(doc.saveDialogFileName, LastStatePath());
    expectClean();
}

// A text file carries no settings, so the alignment stays at 2. The empty document means that no
// question comes.
TEST_F(FileCommands, TextImportReplacesOnlyTheText)
{
    const QString path = docPath(QStringLiteral("sign.txt"));
    // A byte 0x96 cannot start a character in UTF-8, so the import has to recognise the other
    // encoding to get this text.
    writeFile(path, "\x96\x7B\x93\xFA\r\nclosed\r\n"); // 本日 in CP932
    doc.settings.RGSET = 2;
    doc.openDialogFileName = docPath(QStringLiteral("opened.mvf"));
    dialogs.openAnswers = {path};
    MTopenClick(doc);

    ASSERT_EQ(dialogs.openRequests.size(), 1);
    EXPECT_EQ(dialogs.openRequests[0].title, QStringLiteral("テキストファイルの読み込み"));
    // Text files use the second filter; the requests for settings files expect the first.
    EXPECT_EQ(dialogs.openRequests[0].filterIndex, 2);
    EXPECT_EQ(dialogs.openRequests[0].defaultSuffix, QStringLiteral("txt"));
    EXPECT_TRUE(dialogs.openRequests[0].fileName.isEmpty());
    EXPECT_EQ(doc.settings.Memo1, QStringList({QStringLiteral("本日"), QStringLiteral("closed")}));
    EXPECT_EQ(t.editor.text(), QStringLiteral("本日\nclosed\n"));
    EXPECT_EQ(doc.settings.RGSET, 2);
    EXPECT_EQ(doc.openDialogFileName, QStringLiteral("opened.mvf"));
    expectClean();
}

// The file is never created, so reading fails after the question was answered Yes. The text may be
// replaced only once the new one has been read.
TEST_F(FileCommands, TextImportOfAnUnreadableFileNamesItAndKeepsTheText)
{
    setText({QStringLiteral("看板")});
    const QString missing = docPath(QStringLiteral("gone.txt"));
    dialogs.answers = {Button::Yes};
    dialogs.openAnswers = {missing};
    MTopenClick(doc);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].kind, Kind::Error);
    EXPECT_TRUE(dialogs.messages[1].text.contains(missing));
    EXPECT_EQ(doc.settings.Memo1, QStringList{QStringLiteral("看板")});
    expectClean();
}

// The dialog proposes no name, although the document has one.
TEST_F(FileCommands, TextExportOfThreeLines)
{
    setText({QStringLiteral("一"), QStringLiteral("two"), QStringLiteral("三")});
    doc.saveDialogFileName = docPath(QStringLiteral("sign.mvf"));
    const QString path = docPath(QStringLiteral("sign.txt"));
    dialogs.saveAnswers = {path};
    MTsaveClick(doc);

    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].title, QStringLiteral("テキストファイルの保存"));
    EXPECT_EQ(dialogs.saveRequests[0].filterIndex, 2);
    EXPECT_EQ(dialogs.saveRequests[0].defaultSuffix, QStringLiteral("txt"));
    EXPECT_TRUE(dialogs.saveRequests[0].fileName.isEmpty());
    // Each line ends in CR LF, the last one too, and nothing precedes the first character.
    EXPECT_EQ(readFile(path), QByteArray("一\r\ntwo\r\n三\r\n"));
    // An export does not change the document's file, so Save goes on writing the settings file and
    // not the text file.
    EXPECT_EQ(doc.saveDialogFileName, docPath(QStringLiteral("sign.mvf")));
    expectClean();
}

TEST_F(FileCommands, TextExportThatCannotWrite)
{
    setText({QStringLiteral("看板")});
    // The caret is moved off 0, because a failed export puts it back to the start, as a failed
    // save on Close does.
    t.editor.setSelection(1, 0);
    const QString path = docPath(QStringLiteral("no/such/folder/a.txt"));
    dialogs.saveAnswers = {path};
    MTsaveClick(doc);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, Kind::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains(path));
    EXPECT_EQ(t.editor.selectionStart(), 0);
    expectClean();
}

// Each file contains its own name, so the text shows which one was read: "from a.txt" is the first
// in the list.
TEST_F(FileCommands, DroppedFilesOnlyTheFirstCounts)
{
    QStringList paths;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        paths << docPath(QString::fromLatin1(name));
        writeFile(paths.last(), QByteArray("from ") + name);
    }
    doc.settings.RGSET = 2;
    WMDropFiles(doc, paths);
    EXPECT_EQ(doc.settings.Memo1, QStringList{QStringLiteral("from a.txt")});
    EXPECT_EQ(doc.settings.RGSET, 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectClean();
}

// The extension is compared with regard to case. Both files have the same content, so only the
// spelling of the name can account for the different results.
TEST_F(FileCommands, DroppedSettingsFileIsReadOnlyWithTheExactExtension)
{
    const QByteArray content = "[Form]\r\nLeft=120\r\nTop=80\r\nWidth=700\r\nHeight=500\r\n"
                               "[File]\r\nSave=/signs/shop.mvf\r\nOpen=/signs/shop.mvf\r\n"
                               "[Prop]\r\nSet=2\r\n[Memo]\r\nCount=1\r\n[Line01]\r\nLine=#closed#\r\n";
    const QString lower = docPath(QStringLiteral("sign.mvf"));
    const QString upper = docPath(QStringLiteral("SIGN.MVF"));
    writeFile(lower, content);
    writeFile(upper, content);

    // Capital letters: the file is text.
    WMDropFiles(doc, {upper});
    // Read as text, the file's own first line becomes the document's first line, and its alignment
    // entry has no effect.
    EXPECT_EQ(doc.settings.Memo1.first(), QStringLiteral("[Form]"));
    EXPECT_EQ(doc.settings.RGSET, 1);

    WMDropFiles(doc, {lower});
    EXPECT_EQ(doc.settings.Memo1, QStringList{QStringLiteral("closed")});
    EXPECT_EQ(t.editor.text(), QStringLiteral("closed\n"));
    EXPECT_EQ(doc.settings.RGSET, 2);
    // The window takes its position and size from the [Form] section.
    EXPECT_EQ(t.view.geometry, QRect(120, 80, 700, 500));
    // Both names come from the [File] section and not from the path that was dropped.
    EXPECT_EQ(doc.saveDialogFileName, QStringLiteral("/signs/shop.mvf"));
    EXPECT_EQ(doc.openDialogFileName, QStringLiteral("/signs/shop.mvf"));
    // The second drop replaced the text left by the first without asking.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectClean();
}
