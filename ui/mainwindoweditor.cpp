// The text editor's commands: clipboard, line commands, caret jumps, the
// enabling of the Edit menu and of the editor's context menu, and the
// editor's change event.
#include "model/document.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>

bool MainWindow::selectionEmpty() const
{
    return !m_memo->textCursor().hasSelection();
}

bool MainWindow::clipboardHasText() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

void MainWindow::McutClick()
{
    if (selectionEmpty())
        return;
    m_memo->cut();
    UpdateEditorStatus();
    RenderPreview();
}

void MainWindow::McopyClick()
{
    if (selectionEmpty())
        return;
    m_memo->copy();
    // The selection is dropped; the caret stays at its start.
    QTextCursor cursor = m_memo->textCursor();
    cursor.setPosition(cursor.selectionStart());
    m_memo->setTextCursor(cursor);
    RenderPreview();
    UpdateEditorStatus();
}

void MainWindow::MpastClick()
{
    if (!clipboardHasText())
        return;
    m_memo->paste();
    RenderPreview();
    UpdateEditorStatus();
}

void MainWindow::MdeleteClick()
{
    if (selectionEmpty())
        return;
    QTextCursor cursor = m_memo->textCursor();
    cursor.removeSelectedText();
    m_memo->setTextCursor(cursor);
    RenderPreview();
    UpdateEditorStatus();
}

void MainWindow::MliecopyClick()
{
    const QStringList lines = editorLines();
    m_lineClipboard = lines.value(caretLine());
}

void MainWindow::MlinepastClick()
{
    const int line = caretLine();
    QTextCursor cursor(m_memo->document()->findBlockByNumber(line));
    cursor.insertText(m_lineClipboard + u'\n');
}

void MainWindow::MlinedeleteClick()
{
    const int line = caretLine();
    // The empty place after a final line break is no line.
    if (line >= editorLines().size())
        return;
    const QTextBlock block = m_memo->document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    // The line goes with its line break; the last line only loses its text,
    // the break before it stays.
    const QTextBlock next = block.next();
    if (next.isValid())
        cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
    else
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void MainWindow::SBtopClick()
{
    QTextCursor cursor = m_memo->textCursor();
    cursor.setPosition(0);
    m_memo->setTextCursor(cursor);
    UpdateEditorStatus();
}

void MainWindow::SBbottomClick()
{
    // One before the end: on the last character, or before the final line break.
    const int position = m_memo->document()->characterCount() - 2;
    if (position >= 0) {
        QTextCursor cursor = m_memo->textCursor();
        cursor.setPosition(position);
        m_memo->setTextCursor(cursor);
    }
    UpdateEditorStatus();
}

void MainWindow::MeditClick()
{
    const bool selection = !selectionEmpty();
    m_actions.value(QStringLiteral("Mpast"))->setEnabled(clipboardHasText());
    for (const char* name : {"Mcut", "Mcopy", "Mdelete"})
        m_actions.value(QString::fromUtf8(name))->setEnabled(selection);
    m_actions.value(QStringLiteral("Mlinepast"))->setEnabled(!m_lineClipboard.isEmpty());
}

void MainWindow::PopupMenu2Popup()
{
    const bool selection = !selectionEmpty();
    m_actions.value(QStringLiteral("Paste1"))->setEnabled(clipboardHasText());
    for (const char* name : {"Cut1", "N12", "N15"})
        m_actions.value(QString::fromUtf8(name))->setEnabled(selection);
    m_actions.value(QStringLiteral("N22"))->setEnabled(!m_lineClipboard.isEmpty());
}

void MainWindow::Memo1Change()
{
    m_doc->settings.Memo1 = editorLines();
    if (m_doc->settings.displayMode == DisplayMode::Real)
        RenderPreview();
    UpdateEditorStatus();
}
