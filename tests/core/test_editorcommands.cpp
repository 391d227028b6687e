/*
 * Runs the clipboard, line, caret and menu commands on a document with a fake editor and a
 * recording view, then checks the text, the selection, Memo1, the status and the number of
 * repaints. The fixture's typeText sets text and caret and then forgets the recorded calls, so a
 * test counts only what its own commands cause. Cut, copy and paste go through the system
 * clipboard, whereas the line commands keep their line in doc.LineClipboard. The last test updates
 * the status on a plain TestDocument, where the view supplies the caret line.
 */
#include "commands/editorcommands.h"
#include "model/editorstatus.h"
#include "tests/support/editordocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Every repaint lays the sheet out afresh and sizes the preview box.
int repaints(const RecordingView& view)
{
    return view.count(QStringLiteral("setPreviewSize"));
}

class EditorCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t.printer.setA4At600();
        // The clipboard belongs to the application and outlives the fixture, so text copied by one
        // test would otherwise enable pasting in the next.
        QGuiApplication::clipboard()->clear();
    }

    void typeText(const QString& text, int caret = 0)
    {
        t.editor.type(text, caret);
        t.view.clearCalls();
    }

    EditorDocument t;
    Document& doc = t.doc;
    FakeEditor& editor = t.editor;
};

} // namespace

TEST_F(EditorCommands, CopyDropsTheSelectionAndRepaintsEvenInEditMode)
{
    doc.settings.displayMode = DisplayMode::Edit;
    typeText(QStringLiteral("本日\n休業"));
    // Offsets count the line break as one character: 本日 is 0 and 1, the break 2, so 3 with length
    // 2 selects 休業. Afterwards the caret stays at 3, shown as 2:1.
    editor.setSelection(3, 2);

    McopyClick(doc);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("休業"));
    EXPECT_EQ(editor.text(), QStringLiteral("本日\n休業"));
    EXPECT_EQ(editor.selectionStart(), 3);
    EXPECT_EQ(editor.selectionLength(), 0);
    EXPECT_EQ(repaints(t.view), 1);
    EXPECT_EQ(doc.editorStatus.position, QStringLiteral("2:1"));
}

TEST_F(EditorCommands, ClipboardCommandsChangeTheTextAndRepaintInEditMode)
{
    doc.settings.displayMode = DisplayMode::Edit;
    typeText(QStringLiteral("abc\ndef"));

    editor.setSelection(1, 2);
    McutClick(doc);
    EXPECT_EQ(editor.text(), QStringLiteral("a\ndef"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    EXPECT_EQ(doc.settings.Memo1, QStringList({QStringLiteral("a"), QStringLiteral("def")}));

    // After the cut the text is "a", a break at 1 and "def" from 2, so this selects the "d".
    editor.setSelection(2, 1);
    MdeleteClick(doc);
    EXPECT_EQ(editor.text(), QStringLiteral("a\nef"));

    // The paste replaces "a", and its CR LF becomes a single break. The caret ends behind "y", at
    // 3 and not 4.
    editor.setSelection(0, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("x\r\ny"));
    MpastClick(doc);
    EXPECT_EQ(editor.text(), QStringLiteral("x\ny\nef"));
    EXPECT_EQ(editor.selectionStart(), 3);
    EXPECT_EQ(doc.settings.Memo1.size(), 3);

    // Typing in edit mode repaints nothing; the three commands did, once each.
    EXPECT_EQ(repaints(t.view), 3);
}

TEST_F(EditorCommands, ClipboardCommandsWithoutSelectionOrClipboardTextDoNothing)
{
    typeText(QStringLiteral("abc"), 1);
    McutClick(doc);
    McopyClick(doc);
    MdeleteClick(doc);
    MpastClick(doc);
    EXPECT_EQ(editor.text(), QStringLiteral("abc"));
    EXPECT_TRUE(t.view.calls.isEmpty());
}

TEST_F(EditorCommands, LineCopyOfTheThirdLinePastedBeforeTheFirst)
{
    // "one" and "two" take four characters each with their breaks, so "three" starts at 8 and
    // caret 9 lies inside it. The whole line is copied without its break.
    typeText(QStringLiteral("one\ntwo\nthree\n"), 9);
    MliecopyClick(doc);
    EXPECT_EQ(doc.LineClipboard, QStringLiteral("three"));
    EXPECT_TRUE(t.view.calls.isEmpty()); // line copy neither changes nor repaints

    // The caret is in the middle of "one", yet the line goes in before it and does not split it.
    editor.setSelection(2, 0);
    MlinepastClick(doc);
    EXPECT_EQ(doc.settings.Memo1,
              QStringList({QStringLiteral("three"), QStringLiteral("one"), QStringLiteral("two"),
                           QStringLiteral("three")}));
    EXPECT_EQ(repaints(t.view), 1); // through Memo1Change, in real mode
}

TEST_F(EditorCommands, LinePasteBeforeAnyLineCopy)
{
    // Caret 2 is at the start of "b". With nothing copied yet, the paste still inserts a line, an
    // empty one, before "b".
    typeText(QStringLiteral("a\nb"), 2);
    EXPECT_FALSE(MeditClick(doc).Mlinepast);
    EXPECT_FALSE(PopupMenu2Popup(doc).N22);

    MlinepastClick(doc); // the tool button is never disabled
    EXPECT_EQ(editor.text(), QStringLiteral("a\n\nb"));
}

TEST_F(EditorCommands, LineDelete)
{
    struct Case
    {
        QString text;
        int caret;
        QString after;
    };
    // In "first\nlast" offset 7 lies in the last line, which has no break of its own to remove.
    // Elsewhere the line goes together with the break that ends it.
    const Case cases[] = {
        {QStringLiteral("first\nlast"), 7, QStringLiteral("first\n")}, // the break before stays
        {QStringLiteral("first\nlast"), 0, QStringLiteral("last")},
        {QStringLiteral("a\nb\nc\n"), 2, QStringLiteral("a\nc\n")},
        {QString(), 0, QString()},
    };
    for (const Case& c : cases) {
        typeText(c.text, c.caret);
        MlinedeleteClick(doc);
        EXPECT_EQ(editor.text(), c.after) << c.text.toStdString();
    }
}

TEST_F(EditorCommands, LineCommandsOnAnEmptyText)
{
    typeText(QString());
    doc.LineClipboard = QStringLiteral("old");
    MliecopyClick(doc);
    // Copying from an empty text replaces the old line with an empty one, so the paste below adds
    // only a break.
    EXPECT_EQ(doc.LineClipboard, QString());
    MlinepastClick(doc);
    EXPECT_EQ(editor.text(), QStringLiteral("\n"));
}

TEST_F(EditorCommands, CaretJumps)
{
    typeText(QStringLiteral("ab\ncd"), 1);
    SBbottomClick(doc);
    EXPECT_EQ(editor.selectionStart(), 4); // before the last character
    EXPECT_EQ(doc.editorStatus.position, QStringLiteral("2:2"));
    SBtopClick(doc);
    EXPECT_EQ(editor.selectionStart(), 0);
    EXPECT_EQ(doc.editorStatus.position, QStringLiteral("1:1"));

    typeText(QString());
    SBbottomClick(doc);
    EXPECT_EQ(editor.selectionStart(), 0);
    EXPECT_EQ(doc.editorStatus.position, QStringLiteral("1:1"));
}

TEST_F(EditorCommands, MenusFollowSelectionAndClipboard)
{
    typeText(QStringLiteral("abc"));
    EditMenuState menu = MeditClick(doc);
    // Joined with "or", the check needs every flag off; the one below, joined with "and", needs
    // every flag on.
    EXPECT_FALSE(menu.Mpast || menu.Mcut || menu.Mcopy || menu.Mdelete || menu.Mlinepast);

    editor.setSelection(0, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    doc.LineClipboard = QStringLiteral("line");
    menu = MeditClick(doc);
    EXPECT_TRUE(menu.Mpast && menu.Mcut && menu.Mcopy && menu.Mdelete && menu.Mlinepast);
    const EditorPopupState popup = PopupMenu2Popup(doc);
    EXPECT_TRUE(popup.Paste1 && popup.Cut1 && popup.N12 && popup.N15 && popup.N22);
}

TEST_F(EditorCommands, TypingRepaintsInRealModeOnlyAndAlwaysUpdatesTheStatus)
{
    struct Case
    {
        DisplayMode mode;
        int repaints;
        QString status;
    };
    const Case cases[] = {
        {DisplayMode::Real, 1, QStringLiteral("2 行|2:3|ﾘｱﾙﾓｰﾄﾞ")},
        {DisplayMode::Edit, 0, QStringLiteral("2 行|2:3|編集ﾓｰﾄﾞ")},
    };
    for (const Case& c : cases) {
        doc.settings.displayMode = c.mode;
        t.view.clearCalls();
        // Typed directly, since typeText would clear the calls to be counted. Caret 5 stands
        // behind 業, which is 2:3, and the final break does not count as a third line.
        editor.type(QStringLiteral("本日\n休業\n"), 5);
        EXPECT_EQ(repaints(t.view), c.repaints);
        EXPECT_EQ(t.view.editorStatus, c.status);
        EXPECT_EQ(doc.settings.Memo1, QStringList({QStringLiteral("本日"), QStringLiteral("休業")}));
    }
}

TEST(EditorStatus, EmptyTextWithoutAnEditor)
{
    TestDocument t;
    UpdateEditorStatus(t.doc);
    EXPECT_EQ(t.view.editorStatus, QStringLiteral("0 行|1:1|ﾘｱﾙﾓｰﾄﾞ"));

    t.doc.settings.Memo1 = QStringList(70000, QStringLiteral("a"));
    // The view's caret line counts from 0 and the status from 1, so 69999 is shown as 70000. Cut
    // to 16 bits, 70000 would read 4464.
    t.view.caretLineAnswer = 69999;
    UpdateEditorStatus(t.doc);
    EXPECT_EQ(t.doc.editorStatus.lineCount, QStringLiteral("70000 行"));
    EXPECT_EQ(t.doc.editorStatus.position, QStringLiteral("70000:1")); // no 16-bit wrap
}
