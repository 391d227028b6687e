#pragma once

#include "platform/cups/queuedefaults.h"
#include "platform/paintedprinter.h"

#include <QList>
#include <QPageSize>
#include <memory>

class QPrinter;
class SpoolFile;

// A CUPS queue. Its metrics come from the queue's PPD and defaults through
// QPrinter, at the resolution the queue prints at by default; they are read
// once and again only when the paper or the orientation changes (refresh()
// after changing the QPrinter from outside, for example in a setup dialog).
// A job is painted into a temporary PDF that endDoc hands to CUPS, so that an
// aborted job never reaches the queue.
class CupsPrinter : public PaintedPrinter
{
public:
    explicit CupsPrinter(const QString& queue);
    ~CupsPrinter() override;

    QString queueName() const { return m_queue; }
    // False when CUPS does not know the queue; every metric query then fails.
    bool isValid() const { return m_valid; }
    // For the printer setup dialog; call refresh() after changing it.
    QPrinter& qprinter() { return *m_printer; }
    void refresh();

    QStringList printers() const override { return {m_queue}; }
    int printerIndex() const override { return 0; }
    void setPrinterIndex(int /*index*/) override { }
    int defaultPrinterIndex() const override { return 0; }

    std::optional<int> deviceCaps(DeviceCap cap) const override;
    int pageWidth() const override { return m_pageWidth; }
    int pageHeight() const override { return m_pageHeight; }

    QPageLayout::Orientation orientation() const override;
    void setOrientation(QPageLayout::Orientation orientation) override;
    int paperSize() const override;
    bool setPaperSize(int code) override;
    int paperSource() const override { return m_defaults.binCode; }
    QPageSize pageSize() const;
    void setPageSize(const QPageSize& size);

    bool beginDoc(const QString& title) override;
    bool endDoc() override;
    void abort() override;
    // The CUPS job number of the last job spooled, 0 before the first.
    int lastJobId() const { return m_lastJobId; }

protected:
    int resolutionX() const override { return m_dpiX; }
    int resolutionY() const override { return m_dpiY; }

private:
    QString m_queue;
    bool m_valid = false;
    std::unique_ptr<QPrinter> m_printer;
    QueueDefaults m_defaults;
    QList<QPageSize> m_supportedSizes;
    bool m_customSizes = false;
    int m_paperCode = 0;
    // The duplex mode the queue starts with; a job asks for sides only when
    // it differs.
    int m_defaultDuplex = 0;

    // The metrics of the current paper and orientation.
    int m_dpiX = 600;
    int m_dpiY = 600;
    int m_physWidth = 0;
    int m_physHeight = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;

    QString m_title;
    std::unique_ptr<SpoolFile> m_spool;
    int m_lastJobId = 0;
};
