/*
 * Compares FillEditor, which fills an editor in parts, with a single setPlainText of the same
 * text. Two editors prepared alike are filled, one each way, and must then agree in text, caret,
 * undo state, scroll bar and number of signals. The callback that runs between parts records what
 * the editor holds at that moment.
 */
#include "model/texteditor.h"
#include "ui/editorfill.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// An editor the user has worked in: text typed (an undo step), modified, a
// selection in the middle, scrolled down.
std::unique_ptr<QPlainTextEdit> usedEditor()
{
    auto editor = std::make_unique<QPlainTextEdit>();
    // Without wrapping each line takes one row, so the vertical scroll range follows the number of
    // lines.
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->resize(300, 200);
    editor->show();
    QTextCursor typing(editor->document());
    // More lines than a view 200 pixels high can show, which gives the scroll bar room to leave 0.
    // Inserting through a cursor also builds the undo history that a fill has to drop.
    for (int i = 0; i < 40; ++i)
        typing.insertText(QStringLiteral("typed line %1\n").arg(i));
    QTextCursor selection(editor->document());
    selection.setPosition(30);
    selection.setPosition(45, QTextCursor::KeepAnchor);
    editor->setTextCursor(selection);
    // Scrolled after the cursor is placed, so that bringing the caret into view can't change the
    // value again.
    editor->verticalScrollBar()->setValue(20);
    return editor;
}

// Counts every change signal of an editor.
struct EditorSignals
{
    // The spies count from here on, so this is built once the editor is prepared; the signals of
    // the preparation stay out of the counts.
    explicit EditorSignals(QPlainTextEdit& e)
        : text(&e, &QPlainTextEdit::textChanged)
        , cursor(&e, &QPlainTextEdit::cursorPositionChanged)
        , blocks(&e, &QPlainTextEdit::blockCountChanged)
        , modification(&e, &QPlainTextEdit::modificationChanged)
        , undo(&e, &QPlainTextEdit::undoAvailable)
        , redo(&e, &QPlainTextEdit::redoAvailable)
        , selection(&e, &QPlainTextEdit::selectionChanged)
        , copy(&e, &QPlainTextEdit::copyAvailable)
    { }
    std::vector<qsizetype> counts() const
    {
        return {text.count(), cursor.count(), blocks.count(),    modification.count(),
                undo.count(), redo.count(),   selection.count(), copy.count()};
    }
    QSignalSpy text, cursor, blocks, modification, undo, redo, selection, copy;
};

QStringList numberedLines(qsizetype count)
{
    QStringList lines;
    for (qsizetype i = 0; i < count; ++i)
        lines.append(i % 7 == 3 ? QString() : QStringLiteral("看板 %1").arg(i));
    return lines;
}

} // namespace

TEST(EditorFill, LeavesTheEditorAsOneSetPlainTextOfTheWholeText)
{
    const qsizetype part = EditorFillPart;
    // No text, less than one part, exactly one part, one line more, and several parts with a
    // remainder: the sizes at which the number of parts changes.
    for (const qsizetype count : {qsizetype(0), qsizetype(3), part, part + 1, 3 * part + 7}) {
        const QStringList lines = numberedLines(count);
        auto reference = usedEditor();
        auto filled = usedEditor();
        EditorSignals referenceSignals(*reference);
        EditorSignals filledSignals(*filled);

        reference->setPlainText(EditorText(lines));
        int betweens = 0;
        QStringList seenBetween;
        FillEditor(*filled, lines, [&] {
            ++betweens;
            // Overwritten at each call, so the checks below see the state at the last pause.
            seenBetween = EditorLines(filled->toPlainText());
        });
        // Pending events run first, so that work either editor has put off is done before they are
        // compared.
        QApplication::processEvents();

        EXPECT_EQ(filled->toPlainText(), reference->toPlainText()) << count;
        EXPECT_EQ(filled->blockCount(), reference->blockCount()) << count;
        EXPECT_EQ(filled->textCursor().position(), reference->textCursor().position()) << count;
        EXPECT_EQ(filled->textCursor().anchor(), reference->textCursor().anchor()) << count;
        EXPECT_EQ(filled->document()->isUndoAvailable(), reference->document()->isUndoAvailable()) << count;
        EXPECT_EQ(filled->document()->isRedoAvailable(), reference->document()->isRedoAvailable()) << count;
        EXPECT_EQ(filled->document()->isModified(), reference->document()->isModified()) << count;
        EXPECT_EQ(filled->verticalScrollBar()->value(), reference->verticalScrollBar()->value()) << count;
        EXPECT_EQ(filled->verticalScrollBar()->maximum(), reference->verticalScrollBar()->maximum()) << count;
        // An editor left with updates off would no longer repaint.
        EXPECT_TRUE(filled->updatesEnabled()) << count;
        // The same signals, as often (blockCountChanged carries the first
        // part's count: nothing here listens to its value).
        EXPECT_EQ(filledSignals.counts(), referenceSignals.counts()) << count;
        EXPECT_EQ(filledSignals.text.count(), 1) << count;

        // Between the parts the editor holds whole lines from the start.
        const qsizetype expectedBetweens = count > part ? (count - 1) / part : 0;
        EXPECT_EQ(betweens, expectedBetweens) << count;
        if (betweens > 0) {
            EXPECT_EQ(seenBetween, lines.mid(0, seenBetween.size())) << count;
            EXPECT_LT(seenBetween.size(), count) << count;
        }

        // The user's typing goes on in one undo history that starts here.
        QTextCursor typing = filled->textCursor();
        // One undo must remove just the "x" and leave nothing more to undo; a fill recorded in the
        // history would still be undoable here.
        typing.insertText(QStringLiteral("x"));
        filled->undo();
        EXPECT_EQ(filled->toPlainText(), reference->toPlainText()) << count;
        EXPECT_FALSE(filled->document()->isUndoAvailable()) << count;
    }
}
