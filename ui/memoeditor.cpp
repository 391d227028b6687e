#include "ui/memoeditor.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A position inside the widget's text (its last valid place is before the
// document's closing paragraph mark).
int clampPosition(const QPlainTextEdit& memo, int position)
{
    return qBound(0, position, memo.document()->characterCount() - 1);
}

} // namespace

MemoEditor::MemoEditor(QPlainTextEdit& memo)
    : m_memo(memo)
{ }

QString MemoEditor::text() const
{
    return m_memo.toPlainText();
}

int MemoEditor::selectionStart() const
{
    return m_memo.textCursor().selectionStart();
}

int MemoEditor::selectionLength() const
{
    const QTextCursor cursor = m_memo.textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void MemoEditor::setSelection(int start, int length)
{
    QTextCursor cursor = m_memo.textCursor();
    cursor.setPosition(clampPosition(m_memo, start));
    if (length > 0)
        cursor.setPosition(clampPosition(m_memo, start + length), QTextCursor::KeepAnchor);
    m_memo.setTextCursor(cursor);
}

void MemoEditor::replaceRange(int start, int length, const QString& text)
{
    QTextCursor cursor(m_memo.document());
    cursor.setPosition(clampPosition(m_memo, start));
    cursor.setPosition(clampPosition(m_memo, start + length), QTextCursor::KeepAnchor);
    // One step of the widget's undo history, as an edit of the user's.
    cursor.insertText(text);
}
