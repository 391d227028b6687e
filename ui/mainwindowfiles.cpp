// The main window's file commands, start-up and close, and the files dropped
// on it: the core does the work, the window passes the events on.
#include "commands/filecommands.h"
#include "commands/startup.h"
#include "model/document.h"
#include "platform/printer.h"
#include "ui/mainwindow.h"
#include "ui/statuspanels.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

void MainWindow::MnewClick()
{
    ::MnewClick(*m_doc);
}

void MainWindow::MopenClick()
{
    ::MopenClick(*m_doc);
}

void MainWindow::McloseClick()
{
    ::McloseClick(*m_doc);
}

void MainWindow::MsaveClick()
{
    ::MsaveClick(*m_doc);
}

void MainWindow::MsaveasClick()
{
    ::MsaveasClick(*m_doc);
}

void MainWindow::MmvfreadClick()
{
    ::MmvfreadClick(*m_doc);
}

void MainWindow::MTopenClick()
{
    ::MTopenClick(*m_doc);
}

void MainWindow::MTsaveClick()
{
    ::MTsaveClick(*m_doc);
}

void MainWindow::MdeleteallClick()
{
    ::MdeleteallClick(*m_doc);
}

void MainWindow::WMDropFiles(const QStringList& paths)
{
    ::WMDropFiles(*m_doc, paths);
}

void MainWindow::FormCreate(const QString& commandLineFile)
{
    m_doc->previewPixelRatio = devicePixelRatioF();
    ::FormCreate(*m_doc, commandLineFile);
    // The file named a printer that is not there now: the default stands in,
    // and the status bar says so; a file from another machine is no reason
    // to stop the user with a question.
    const QString notice = GonePrinterNotice(*m_doc);
    if (!notice.isEmpty())
        m_statusBar1->setPanelText(0, notice);
}

namespace {

QStringList localFiles(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

bool MainWindow::handleFileDrop(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    // Files go to the window wherever they are dropped, also on the editor,
    // which would otherwise take their names as text.
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList paths = localFiles(drop->mimeData());
    if (paths.isEmpty())
        return false;
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        WMDropFiles(paths);
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The running job draws on this window's document: it is stopped, and the
    // window closes once it has ended.
    if (printing()) {
        m_doc->PrintCancelled = true;
        m_closeAfterPrint = true;
        event->ignore();
        return;
    }
    if (FormCloseQuery(*m_doc))
        event->accept();
    else
        event->ignore();
}
