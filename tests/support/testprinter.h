#pragma once

#include "platform/canvas.h"
#include "platform/printer.h"

#include <QImage>
#include <QMap>
#include <QPainter>
#include <functional>
#include <memory>

// A printer whose every metric and every failure the caller sets, and whose
// page is an image. The tests lay out and print on it; so can anything that
// needs a printer with exact, known figures.
class TestPrinter : public Printer
{
public:
    TestPrinter();
    ~TestPrinter() override;

    // Metrics. A cap set to nullopt makes its query fail.
    void setDeviceCap(DeviceCap cap, std::optional<int> value);
    void setPageSize(int width, int height);
    // A4 at 600 dpi, no unprintable margins, in the current orientation.
    void setA4At600();
    // Sheet, printable offsets and printable size in one go.
    void setSheet(int dpi, int physWidth, int physHeight, int offsetX, int offsetY, int pageWidth,
                  int pageHeight);
    void setPrinterNames(const QStringList& names, int defaultIndex);
    // The list as the printing system holds it now: the next refreshPrinters()
    // reads it, keeping the current printer by its name where it is listed.
    void setQueuedNames(const QStringList& names) { m_queuedNames = names; }
    int refreshCount() const { return m_refreshes; }
    void setFonts(const QStringList& fonts) { m_fonts = fonts; }
    // Makes beginDoc fail with this error text (empty: succeed).
    void setBeginError(const QString& error) { m_beginError = error; }

    QStringList printers() const override { return m_names; }
    int printerIndex() const override { return m_index; }
    void setPrinterIndex(int index) override;
    int defaultPrinterIndex() const override { return m_defaultIndex; }
    void refreshPrinters() override;
    bool choiceRefused() const override { return m_choiceRefused; }
    bool systemAnswered() const override { return m_systemAnswered; }
    void setSystemAnswered(bool answered) { m_systemAnswered = answered; }

    std::optional<int> deviceCaps(DeviceCap cap) const override;
    int pageWidth() const override { return m_pageWidth; }
    int pageHeight() const override { return m_pageHeight; }
    QPageLayout::Orientation orientation() const override { return m_orientation; }
    // Turning the sheet swaps every horizontal figure with its vertical one.
    void setOrientation(QPageLayout::Orientation orientation) override;
    int paperSize() const override { return m_paperSize; }
    bool setPaperSize(int code) override;
    int paperSource() const override { return 0; }
    QStringList fonts() const override { return m_fonts; }

    bool beginDoc(const QString& title) override;
    bool newPage() override;
    bool endDoc() override;
    void abort() override;
    bool printing() const override { return m_printing; }
    QString lastError() const override { return m_lastError; }
    Canvas& canvas() override { return *m_canvas; }
    // Replaces the surface, for example with a recording one; takes ownership.
    void setCanvas(std::unique_ptr<Canvas> canvas);

    // What the jobs did.
    QString lastTitle() const { return m_title; }
    int completedJobs() const { return m_completed; }
    int abortedJobs() const { return m_aborted; }
    int pagesInLastJob() const { return m_pages; }
    // The page of the running or last completed job, printable area only,
    // white where nothing was drawn.
    const QImage& page() const { return m_page; }
    // Runs as each page of a job is done (the next begins, or the job ends),
    // with its number from 1: where a test keeps the pages of a job.
    std::function<void(const QImage& page, int number)> onPageFinished;

private:
    void swapAxes();

    QMap<DeviceCap, std::optional<int>> m_caps;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    int m_paperSize = 9;
    QStringList m_names{QStringLiteral("Test Printer")};
    std::optional<QStringList> m_queuedNames;
    int m_refreshes = 0;
    QStringList m_fonts;
    int m_index = 0;
    bool m_choiceRefused = false;
    bool m_systemAnswered = true;
    int m_defaultIndex = 0;
    QString m_beginError;
    QString m_lastError;
    bool m_printing = false;
    QString m_title;
    int m_completed = 0;
    int m_aborted = 0;
    int m_pages = 0;
    QImage m_page;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<Canvas> m_canvas;
};
