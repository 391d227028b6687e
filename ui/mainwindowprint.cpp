// The main window during a print job: the print command, the progress window,
// and the menus, big buttons and editor that are disabled while it runs.
#include "model/document.h"
#include "platform/printer.h"
#include "ui/mainwindow.h"
#include "ui/printprogress.h"
#include "ui/windowprintprogress.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

PrintResult MainWindow::BprintClick()
{
    return runPrintJob([this](PrintProgress& progress) { return PrintDocument(*m_doc, progress); });
}

PrintResult MainWindow::runPrintJob(const std::function<PrintResult(PrintProgress&)>& job)
{
    WindowPrintProgress progress(*this);
    ++m_printJobs;
    const PrintResult result = job(progress);
    --m_printJobs;
    // A close asked for while the job ran waited for its end.
    if (m_printJobs == 0 && m_closeFileAfterPrint) {
        m_closeFileAfterPrint = false;
        if (!m_closeAfterPrint)
            McloseClick();
    }
    if (m_printJobs == 0 && m_closeAfterPrint) {
        m_closeAfterPrint = false;
        close();
    }
    return result;
}

QString MainWindow::printerName() const
{
    const Printer& printer = m_doc->printer();
    return printer.printers().value(printer.printerIndex());
}

void MainWindow::showPrinterName()
{
    // A sign that would go to another queue is noticed before it prints.
    const QString name = printerName();
    m_lpaper->setToolTip(QStringLiteral("プリンタ「%1」の用紙と方向").arg(name));
    m_bigButtons[2]->setToolTip(QStringLiteral("プリンタ「%1」で印刷します。").arg(name));
}

void MainWindow::setControlsEnabledForPrint(bool enabled)
{
    QList<QObject*> controls;
    for (const char* name : {"Mfile", "Medit", "Mprint", "Mhelp", "Moption"})
        controls.append(m_actions.value(QString::fromUtf8(name)));
    for (QAbstractButton* button : std::as_const(m_bigButtons))
        controls.append(button);
    controls.append(m_memo);
    // The editor loses the focus while it is disabled; the user goes on where
    // the job was started from.
    if (!enabled)
        m_focusBeforePrint = focusWidget();
    // Enabling again gives each control the state it had before the job.
    for (QObject* control : controls) {
        const char* saved = "enabledBeforePrint";
        if (auto* action = qobject_cast<QAction*>(control)) {
            if (!enabled) {
                action->setProperty(saved, action->isEnabled());
                action->setEnabled(false);
            } else {
                action->setEnabled(action->property(saved).toBool());
            }
        } else if (auto* widget = qobject_cast<QWidget*>(control)) {
            if (!enabled) {
                widget->setProperty(saved, widget->isEnabled());
                widget->setEnabled(false);
            } else {
                widget->setEnabled(widget->property(saved).toBool());
            }
        }
    }
    if (enabled && m_focusBeforePrint && m_focusBeforePrint->isEnabled())
        m_focusBeforePrint->setFocus();
}

void MainWindow::showPrintProgress()
{
    closePrintProgress();
    m_progress = new PrintProgressWindow(m_doc->PrintCancelled, this);
    m_progress->setPrinterName(printerName());
    m_progress->show();
    m_progress->repaint();
}

void MainWindow::closePrintProgress()
{
    const bool shown = m_progress && m_progress->isVisible();
    delete m_progress;
    // The keys go back to the window the job came from.
    if (shown && isVisible())
        activateWindow();
}
