// The text editor's commands, bound to the core's: the window only applies
// what they decide to its menus and passes the editor's events on.
#include "commands/editorcommands.h"
#include "model/document.h"
#include "model/editorstatus.h"
#include "model/texteditor.h"
#include "ui/editorfill.h"
#include "ui/mainwindow.h"
#include "ui/statuspanels.h"

#include <QAction>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextBlock>

void MainWindow::McutClick()
{
    ::McutClick(*m_doc);
}

void MainWindow::McopyClick()
{
    ::McopyClick(*m_doc);
}

void MainWindow::MpastClick()
{
    ::MpastClick(*m_doc);
}

void MainWindow::MdeleteClick()
{
    ::MdeleteClick(*m_doc);
}

void MainWindow::MliecopyClick()
{
    ::MliecopyClick(*m_doc);
}

void MainWindow::MlinepastClick()
{
    ::MlinepastClick(*m_doc);
}

void MainWindow::MlinedeleteClick()
{
    ::MlinedeleteClick(*m_doc);
}

void MainWindow::SBtopClick()
{
    ::SBtopClick(*m_doc);
}

void MainWindow::SBbottomClick()
{
    ::SBbottomClick(*m_doc);
}

void MainWindow::MeditClick()
{
    const EditMenuState state = ::MeditClick(*m_doc);
    m_actions.value(QStringLiteral("Mpast"))->setEnabled(state.Mpast);
    m_actions.value(QStringLiteral("Mcut"))->setEnabled(state.Mcut);
    m_actions.value(QStringLiteral("Mcopy"))->setEnabled(state.Mcopy);
    m_actions.value(QStringLiteral("Mdelete"))->setEnabled(state.Mdelete);
    m_actions.value(QStringLiteral("Mlinepast"))->setEnabled(state.Mlinepast);
}

void MainWindow::PopupMenu2Popup()
{
    const EditorPopupState state = ::PopupMenu2Popup(*m_doc);
    m_actions.value(QStringLiteral("Paste1"))->setEnabled(state.Paste1);
    m_actions.value(QStringLiteral("Cut1"))->setEnabled(state.Cut1);
    m_actions.value(QStringLiteral("N12"))->setEnabled(state.N12);
    m_actions.value(QStringLiteral("N15"))->setEnabled(state.N15);
    m_actions.value(QStringLiteral("N22"))->setEnabled(state.N22);
}

void MainWindow::Memo1Change()
{
    // The document's lines are now the editor's, no longer those it was filled with.
    m_shownLines = {};
    ::Memo1Change(*m_doc);
}

QString MainWindow::lineClipboard() const
{
    return m_doc->LineClipboard;
}

QStringList MainWindow::editorLines() const
{
    return EditorLines(m_memo->toPlainText());
}

namespace {

// The same list, not a copy that may differ: lists share their items until
// one of them changes.
bool sameList(const QStringList& a, const QStringList& b)
{
    return !a.isEmpty() && a.constData() == b.constData() && a.size() == b.size();
}

} // namespace

bool MainWindow::showsDocumentText() const
{
    // The lines the editor was filled with and that were not edited since:
    // a long text need not be read back out of the editor to be compared.
    const QStringList& lines = m_doc->settings.Memo1;
    return sameList(lines, m_shownLines) || editorLines() == lines;
}

void MainWindow::showDocumentText()
{
    // A fill under way lets the window repaint, which may ask again.
    if (m_showingText)
        return;
    const QStringList& lines = m_doc->settings.Memo1;
    // A read's own repaint shows its lines before the command that read them
    // asks for them: they are not filled in twice.
    if (sameList(lines, m_shownLines)) {
        m_memo->moveCursor(QTextCursor::Start);
        return;
    }
    // The read that gave a long text may have ended its wait cursor already.
    const bool waiting = lines.size() > EditorFillPart && !QGuiApplication::overrideCursor();
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The core has run what follows a change of the text; the widget's own
    // change signal must not run it again.
    m_showingText = true;
    FillEditor(*m_memo, lines, [this] { m_dialogs->keepPainted(); });
    m_shownLines = lines;
    m_showingText = false;
    if (waiting)
        QGuiApplication::restoreOverrideCursor();
}

void MainWindow::UpdateEditorStatus()
{
    ::UpdateEditorStatus(*m_doc);
}

void MainWindow::showEditorStatus(const EditorStatus& status)
{
    m_memoline->setPanelText(0, status.lineCount);
    m_memoline->setPanelText(1, status.position);
    m_memoline->setPanelText(2, status.mode);
}

int MainWindow::caretLine() const
{
    const int start = m_memo->textCursor().selectionStart();
    return m_memo->document()->findBlock(start).blockNumber();
}

int MainWindow::caretColumn() const
{
    const int start = m_memo->textCursor().selectionStart();
    return start - m_memo->document()->findBlock(start).position();
}
