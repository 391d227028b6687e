#pragma once

#include "platform/cups/cupsprinter.h"
#include "platform/cups/printerlist.h"
#include "platform/pdfprinter.h"

#include <memory>

class QPrinter;

// The program's printer: the CUPS queues in CUPS order, then the built-in
// "Mivro PDF", which is always the last entry and the default when CUPS names
// no default queue. The list is read once, in one request with a time limit
// (refreshPrinters() reads it again); every other call goes to the current
// printer. The printers share one surface, so the font set on it survives a
// change of printer.
class SystemPrinter : public Printer
{
public:
    enum class Queues
    {
        Read,
        // "Mivro PDF" alone, without a word to CUPS: for a command that
        // needs no queue.
        Skip,
    };

    explicit SystemPrinter(Queues queues = Queues::Read);
    // The queues as read beforehand (readCupsDestinations, for example on a
    // thread of its own while the program starts); refreshPrinters() asks
    // CUPS again.
    explicit SystemPrinter(CupsDestinations destinations);
    ~SystemPrinter() override;

    // Reads the CUPS queues again; the current printer stays current while it
    // is listed, otherwise the default becomes current.
    void refreshPrinters() override;

    QStringList printers() const override { return m_names; }
    int printerIndex() const override { return m_index; }
    // Selecting another printer starts from its defaults (paper, orientation).
    void setPrinterIndex(int index) override;
    int defaultPrinterIndex() const override { return m_defaultIndex; }
    bool choiceRefused() const override { return m_choiceRefused; }
    bool systemAnswered() const override { return m_systemAnswered; }
    // True when the scheduler took the connection but did not answer in
    // time (hung), rather than being absent.
    bool systemHung() const { return m_systemHung; }
    int pdfPrinterIndex() const { return int(m_names.size()) - 1; }

    // The current queue, or nullptr while the built-in PDF printer is current.
    CupsPrinter* cupsPrinter() { return m_index == pdfPrinterIndex() ? nullptr : m_cups.get(); }
    PdfPrinter& pdfPrinter() { return m_pdf; }

    // A QPrinter set up as the current printer is, for a printer setup
    // dialog to start from.
    std::unique_ptr<QPrinter> setupPrinter();
    // Takes over what a setup dialog chose on such a QPrinter: the printer (a
    // queue by name; printing to a file is the built-in PDF printer), its
    // paper and its orientation.
    void applySetup(const QPrinter& chosen);

    std::optional<int> deviceCaps(DeviceCap cap) const override { return current().deviceCaps(cap); }
    int pageWidth() const override { return current().pageWidth(); }
    int pageHeight() const override { return current().pageHeight(); }
    QPageLayout::Orientation orientation() const override { return current().orientation(); }
    void setOrientation(QPageLayout::Orientation orientation) override
    {
        current().setOrientation(orientation);
    }
    int paperSize() const override { return current().paperSize(); }
    bool setPaperSize(int code) override { return current().setPaperSize(code); }
    int paperSource() const override { return current().paperSource(); }
    QPageSize pageSizeOfPaper() const override;
    void setPageSizeOfPaper(const QPageSize& size) override;
    QStringList fonts() const override { return current().fonts(); }

    bool writesToFile() const override { return current().writesToFile(); }
    QString outputFileName() const override { return current().outputFileName(); }
    void setOutputFileName(const QString& fileName) override { current().setOutputFileName(fileName); }

    bool beginDoc(const QString& title) override { return current().beginDoc(title); }
    bool newPage() override { return current().newPage(); }
    bool endDoc() override { return current().endDoc(); }
    void abort() override { current().abort(); }
    bool printing() const override { return current().printing(); }
    QString lastError() const override { return current().lastError(); }
    Canvas& canvas() override { return *m_canvas; }

private:
    PaintedPrinter& current();
    const PaintedPrinter& current() const;
    void select(int index);
    SystemPrinter(Queues queues, const CupsDestinations& destinations);
    void takeDestinations(const CupsDestinations& destinations);

    Queues m_queues;
    QStringList m_names;
    int m_index = 0;
    bool m_choiceRefused = false;
    bool m_systemAnswered = true;
    bool m_systemHung = false;
    int m_defaultIndex = 0;
    std::shared_ptr<Canvas> m_canvas;
    PdfPrinter m_pdf;
    std::unique_ptr<CupsPrinter> m_cups;
};
