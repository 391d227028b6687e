// The main window's sample sheet commands: the windows of the colour and the
// font sample, and their printouts.
#include "model/document.h"
#include "platform/printer.h"
#include "render/colorsample.h"
#include "render/fontsample.h"
#include "samples/colorsamplewindow.h"
#include "samples/fontsamplewindow.h"
#include "ui/mainwindow.h"

void MainWindow::McolorprintDClick()
{
    ColorSampleWindow window(this, [this](int context) { showHelpContext(context); });
    // Modal to this window only, so that the help stays usable.
    window.setWindowModality(Qt::WindowModal);
    window.exec();
}

PrintResult MainWindow::McolorprintClick()
{
    return runPrintJob([this](PrintProgress& progress) { return PrintColorSample(*m_doc, progress); });
}

void MainWindow::MfontprintDClick()
{
    Printer& printer = m_doc->printer();
    FontSampleWindow window([&printer] { return printer.fonts(); }, this,
                            [this](int context) { showHelpContext(context); });
    window.setWindowModality(Qt::WindowModal);
    window.exec();
}

PrintResult MainWindow::MfontprintClick()
{
    const QString sample = FontSample::askText(*m_dialogs);
    return runPrintJob([&](PrintProgress& progress) { return PrintFontSample(*m_doc, progress, sample); });
}
