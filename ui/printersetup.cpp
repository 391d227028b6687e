#include "ui/printersetup.h"

#include "platform/cups/systemprinter.h"
#include "platform/pdfprinter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

PrinterSetupDialog::PrinterSetupDialog(QPrinter* printer, QWidget* parent)
    : QPrintDialog(printer, parent)
{
    setObjectName(QStringLiteral("PrinterSetupDialog1"));
    setWindowTitle(QStringLiteral("プリンタの設定"));
    setProperty("helpContext", 22);
    // The file entry is the built-in PDF printer; the page size and the
    // orientation are in the properties.
    setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
}

void PrinterSetupDialog::setVisible(bool visible)
{
    // Qt sets its widgets up again each time the dialog is shown.
    QPrintDialog::setVisible(visible);
    if (!visible)
        return;
    // The built-in printer asks for its file when a job starts.
    if (auto* printers = findChild<QComboBox*>(QStringLiteral("printers")); printers && printers->count() > 0)
        printers->setItemText(printers->count() - 1, PdfPrinter::printerName());
    for (const char* name : {"filename", "lOutput", "fileBrowser"}) {
        if (auto* widget = findChild<QWidget*>(QLatin1String(name)))
            widget->hide();
    }
    // Copies, duplex and page ranges are the print command's business.
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                button->hide();
        }
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
}

bool RunPrinterSetup(SystemPrinter& printer, QWidget* parent)
{
    std::unique_ptr<QPrinter> setup = printer.setupPrinter();
    // The dialog checks that its file can be written, though the built-in
    // printer asks for the real one when a job starts: a name in a folder of
    // its own passes and leaves nothing behind.
    const QTemporaryDir folder;
    setup->setOutputFileName(QDir(folder.path()).filePath(QStringLiteral("Mivro.pdf")));
    PrinterSetupDialog dialog(setup.get(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.applySetup(*setup);
    return true;
}
