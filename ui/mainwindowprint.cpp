// The main window during a print job: the progress window, and the menus, big
// buttons and editor that are disabled while it runs.
#include "model/document.h"
#include "ui/mainwindow.h"
#include "ui/printprogress.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>

void MainWindow::setControlsEnabledForPrint(bool enabled)
{
    QList<QObject*> controls;
    for (const char* name : {"Mfile", "Medit", "Mprint", "Mhelp", "Moption"})
        controls.append(m_actions.value(QString::fromUtf8(name)));
    for (QAbstractButton* button : std::as_const(m_bigButtons))
        controls.append(button);
    controls.append(m_memo);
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
}

void MainWindow::beginPrintProgress()
{
    endPrintProgress();
    m_progress = new PrintProgressWindow(m_doc->PrintCancelled, this);
    m_progress->show();
    m_progress->repaint();
    setControlsEnabledForPrint(false);
}

void MainWindow::showPrintLine(int line, int count)
{
    if (m_progress)
        m_progress->showLine(line, count);
}

void MainWindow::endPrintProgress()
{
    if (!m_progress)
        return;
    delete m_progress;
    setControlsEnabledForPrint(true);
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
