/*
 * Drives the editor's commands through the menu actions and tool buttons of a complete window,
 * then checks text, caret, clipboards, enabled states and the number of preview repaints. Each
 * test builds a window of its own, but the system clipboard is shared by the process, so tests
 * that depend on its contents fill or clear it first. Copied lines are read from the window's
 * separate line clipboard.
 */
#include "model/document.h"
#include "tests/support/testwindow.h"
#include "ui/statuspanels.h"

#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

struct Editor : TestWindow
{
    QPlainTextEdit* memo() { return window->memo(); }
    void setText(const char* text) { memo()->setPlainText(QString::fromUtf8(text)); }
    QString text() { return memo()->toPlainText(); }
    // Without an anchor the caret is just placed. With one, the first setPosition puts both ends
    // at the anchor and the second moves only the caret: caretTo(4, 1) in "hello" selects "ell"
    // with the caret after it.
    void caretTo(int position, int anchor = -1)
    {
        QTextCursor c = memo()->textCursor();
        c.setPosition(anchor < 0 ? position : anchor);
        if (anchor >= 0)
            c.setPosition(position, QTextCursor::KeepAnchor);
        memo()->setTextCursor(c);
    }
    void caretToLine(int line) { caretTo(memo()->document()->findBlockByNumber(line).position()); }
};

} // namespace

TEST(EditorCommands, CopyDropsTheSelectionAndRepaintsEvenInEditMode)
{
    Editor e;
    // Edit mode doesn't repaint on text changes, so the single repaint counted below belongs to
    // the copy command.
    e.action("Mmode0")->trigger(); // edit mode
    e.setText("hello");
    e.caretTo(4, 1);
    QSignalSpy rendered(e.window.get(), &MainWindow::previewRendered);
    e.action("Mcopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ell"));
    EXPECT_EQ(e.text(), QStringLiteral("hello"));
    EXPECT_FALSE(e.memo()->textCursor().hasSelection());
    // The caret goes to the start of the former selection, 1, not to 4 where it stood.
    EXPECT_EQ(e.memo()->textCursor().position(), 1);
    EXPECT_EQ(rendered.count(), 1);
}

TEST(EditorCommands, ClipboardCommandsWithNothingToDoDoNothing)
{
    Editor e;
    e.setText("abc");
    e.caretTo(1);
    // With no selection and an empty clipboard, none of the four buttons has anything to work on.
    QGuiApplication::clipboard()->clear();
    // The spy starts after setText, which itself repaints in real mode.
    QSignalSpy rendered(e.window.get(), &MainWindow::previewRendered);
    for (const char* name : {"SBcut", "SBcopy", "SBdelete", "SBpast"})
        e.button(name)->click();
    EXPECT_EQ(e.text(), QStringLiteral("abc"));
    EXPECT_EQ(rendered.count(), 0);
}

TEST(EditorCommands, CutAndDeleteChangeTheTextAndTheDocument)
{
    Editor e;
    e.setText("abcdef");
    e.caretTo(3, 1);
    e.button("SBcut")->click();
    EXPECT_EQ(e.text(), QStringLiteral("adef"));
    // The cut took "bc" and left "adef"; 2 to 4 now selects "ef". Pasting "bc" at the end of "ad"
    // then gives "adbc", which also shows that delete left the clipboard alone.
    e.caretTo(4, 2);
    e.button("SBdelete")->click();
    EXPECT_EQ(e.text(), QStringLiteral("ad"));
    e.caretTo(2);
    e.button("SBpast")->click();
    EXPECT_EQ(e.text(), QStringLiteral("adbc"));
    EXPECT_EQ(e->document().settings.Memo1, QStringList({QStringLiteral("adbc")}));
}

TEST(EditorCommands, LineCopyThenPasteBeforeTheFirstLine)
{
    Editor e;
    e.setText("one\ntwo\nthree");
    // The last line has no break after it, yet it must be pasted as a whole line in front of
    // "one", taking the line count from 3 to 4.
    e.caretToLine(2);
    e.action("Mliecopy")->trigger();
    EXPECT_EQ(e->lineClipboard(), QStringLiteral("three"));
    e.caretToLine(0);
    e.action("Mlinepast")->trigger();
    EXPECT_EQ(e.text(), QStringLiteral("three\none\ntwo\nthree"));
    EXPECT_EQ(e->memoline()->panelText(0), QStringLiteral("4 行"));
}

TEST(EditorCommands, LinePasteBeforeAnyCopy)
{
    Editor e;
    e.setText("a\nb");
    // These two handlers refresh the enabled states of the menu entries; they are called directly,
    // so no menu has to open.
    e.window->MeditClick();
    e->PopupMenu2Popup();
    EXPECT_FALSE(e.action("Mlinepast")->isEnabled());
    EXPECT_FALSE(e.action("N22")->isEnabled());
    e.caretToLine(1);
    // The button works even with an empty line clipboard: it puts an empty line before "b".
    e.button("SBlinepast")->click();
    EXPECT_EQ(e.text(), QStringLiteral("a\n\nb"));
}

TEST(EditorCommands, LineDelete)
{
    struct Case
    {
        const char* text;
        int line;
        const char* result;
    };
    const Case cases[] = {
        {"a\nb", 1, "a\n"}, // the last line: its text goes, the break before it stays
        {"a\nb\nc", 0, "b\nc"}, {"a\nb\n", 1, "a\n"}, {"", 0, ""},
        {"a\n", 1, "a\n"}, // the place after the final break is no line
    };
    for (const Case& c : cases) {
        Editor e;
        e.setText(c.text);
        e.caretToLine(c.line);
        e.button("SBlinedelete")->click();
        EXPECT_EQ(e.text(), QString::fromUtf8(c.result)) << c.text;
    }
}

TEST(EditorCommands, CaretJumps)
{
    struct Case
    {
        const char* text;
        int bottom; // where the bottom jump puts the caret
    };
    // The bottom jump stops one position before the end of the text: "abc\nde" has 6 characters
    // and gives 5, "abc\n" has 4 and gives 3.
    const Case cases[] = {{"abc\nde", 5}, {"abc\n", 3}, {"x", 0}};
    for (const Case& c : cases) {
        Editor e;
        e.setText(c.text);
        e.caretTo(2);
        e.button("SBbottom")->click();
        EXPECT_EQ(e.memo()->textCursor().position(), c.bottom) << c.text;
        e.button("SBtop")->click();
        EXPECT_EQ(e.memo()->textCursor().position(), 0) << c.text;
        EXPECT_EQ(e->memoline()->panelText(1), QStringLiteral("1:1"));
    }
    // One before the end would be -1 in an empty text; the caret has to stay at 0.
    Editor empty;
    empty.button("SBbottom")->click();
    EXPECT_EQ(empty.memo()->textCursor().position(), 0);
}

TEST(EditorCommands, MenusEnableByTheSelectionAndTheClipboards)
{
    Editor e;
    e.setText("abc");
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    e.caretTo(2, 0);
    // The selection, the system clipboard and the line clipboard are now all filled, so every
    // entry listed below has something to act on.
    e.action("Mliecopy")->trigger();
    e->MeditClick();
    e->PopupMenu2Popup();
    for (const char* name :
         {"Mcut", "Mcopy", "Mdelete", "Mpast", "Mlinepast", "Cut1", "N12", "N15", "Paste1", "N22"})
        EXPECT_TRUE(e.action(name)->isEnabled()) << name;
    e.caretTo(1);
    // Only the system clipboard is emptied, so the line paste entries Mlinepast and N22 are not in
    // the list of disabled ones.
    QGuiApplication::clipboard()->clear();
    e->MeditClick();
    e->PopupMenu2Popup();
    for (const char* name : {"Mcut", "Mcopy", "Mdelete", "Mpast", "Cut1", "N12", "N15", "Paste1"})
        EXPECT_FALSE(e.action(name)->isEnabled()) << name;
    // Commands on the caret's line need neither a selection nor a clipboard.
    for (const char* name : {"Mliecopy", "Mlinedelete", "N21", "N23"})
        EXPECT_TRUE(e.action(name)->isEnabled()) << name;
}

TEST(EditorCommands, TypingRepaintsOnlyInRealMode)
{
    Editor e;
    QSignalSpy rendered(e.window.get(), &MainWindow::previewRendered);
    // A new window starts in real mode, where each text change repaints once.
    e.setText("a");
    EXPECT_EQ(rendered.count(), 1);
    e.action("Mmode0")->trigger(); // to edit mode: repaints once
    EXPECT_EQ(rendered.count(), 2);
    e.setText("ab");
    EXPECT_EQ(rendered.count(), 2);
    EXPECT_EQ(e->memoline()->panelText(2), QStringLiteral("編集ﾓｰﾄﾞ"));
    // Edit mode holds back only the repaint; the document still receives the text.
    EXPECT_EQ(e->document().settings.Memo1, QStringList({QStringLiteral("ab")}));
    e.action("Mmode1")->trigger(); // back to real mode: repaints at once
    EXPECT_EQ(rendered.count(), 3);
}
