#pragma once

#include "platform/paintedprinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <memory>

class SaveFile;

// The built-in printer "Mivro PDF": writes each job as a PDF file named by its
// caller. 600 dpi, no unprintable margins, every page size, A4 until told
// otherwise. A job writes a temporary file that only a completed job turns
// into the named file, so an aborted or failed job leaves nothing behind.
class PdfPrinter : public PaintedPrinter
{
public:
    static QString printerName();
    static constexpr int Resolution = 600;

    PdfPrinter();
    ~PdfPrinter() override;

    QStringList printers() const override { return {printerName()}; }
    int printerIndex() const override { return 0; }
    void setPrinterIndex(int /*index*/) override { }
    int defaultPrinterIndex() const override { return 0; }

    std::optional<int> deviceCaps(DeviceCap cap) const override;
    int pageWidth() const override;
    int pageHeight() const override;

    QPageLayout::Orientation orientation() const override { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) override { m_orientation = orientation; }
    int paperSize() const override;
    bool setPaperSize(int code) override;
    int paperSource() const override { return 0; }
    QPageSize pageSize() const { return m_pageSize; }
    void setPageSize(const QPageSize& size);

    bool writesToFile() const override { return true; }
    QString outputFileName() const override { return m_fileName; }
    void setOutputFileName(const QString& fileName) override { m_fileName = fileName; }

    bool beginDoc(const QString& title) override;
    bool endDoc() override;
    void abort() override;

    // Back to A4 portrait.
    void resetPaper();

protected:
    int resolutionX() const override { return Resolution; }
    int resolutionY() const override { return Resolution; }

private:
    QPageLayout layout() const;
    void discardOutput();

    QPageSize m_pageSize;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    int m_paperCode = 0;
    QString m_fileName;
    std::unique_ptr<SaveFile> m_file;
};
