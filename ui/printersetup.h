#pragma once

#include <QPrintDialog>

class SystemPrinter;

// The printer setup dialog PrinterSetupDialog1: Qt's print dialog, set up to
// choose a printer (the CUPS queues and "Mivro PDF"), and in its properties
// the paper and the orientation. It prints nothing: its OK button says so.
class PrinterSetupDialog : public QPrintDialog
{
    Q_OBJECT
public:
    PrinterSetupDialog(QPrinter* printer, QWidget* parent);

    void setVisible(bool visible) override;
};

// Opens the dialog on the current printer; on OK the printer takes the
// printer, paper and orientation chosen. True when confirmed.
bool RunPrinterSetup(SystemPrinter& printer, QWidget* parent);
