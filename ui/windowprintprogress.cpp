/*
 * Forwards a print job's progress to the main window and its progress window. The progress window
 * is looked up afresh for the heading and for each line, and an update that finds none is dropped.
 */
#include "ui/windowprintprogress.h"

#include "model/dialogs.h"
#include "ui/mainwindow.h"
#include "ui/printprogress.h"

#include <QLabel>

WindowPrintProgress::WindowPrintProgress(MainWindow& window)
    : m_window(window)
{ }

void WindowPrintProgress::begin()
{
    m_window.showPrintProgress();
}

void WindowPrintProgress::setHeading(const QString& text)
{
    if (PrintProgressWindow* progress = m_window.printProgress()) {
        progress->label1()->setText(text);
        // repaint draws at once, whereas update would wait until the event loop runs again.
        progress->repaint();
    }
}

void WindowPrintProgress::lineStarted(int /*line*/, int /*count*/, int percent, const QString& label)
{
    if (PrintProgressWindow* progress = m_window.printProgress())
        progress->showProgress(percent, label);
}

void WindowPrintProgress::processEvents()
{
    // The Cancel button's click is handled here.
    m_window.dialogs().processEvents();
}

void WindowPrintProgress::setControlsEnabled(bool enabled)
{
    m_window.setControlsEnabledForPrint(enabled);
}

void WindowPrintProgress::end()
{
    m_window.closePrintProgress();
}
