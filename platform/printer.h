#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>

class Canvas;

// The device capabilities the layout asks of a printer.
enum class DeviceCap
{
    LogPixelsX,
    LogPixelsY,
    PhysicalOffsetX,
    PhysicalOffsetY,
    PhysicalWidth,
    PhysicalHeight,
};

// The current printer of the program, with the list it was chosen from.
// Sizes are device pixels for the current paper and orientation.
class Printer
{
public:
    virtual ~Printer() = default;

    // The list of printers and the current one.
    virtual QStringList printers() const = 0;
    virtual int printerIndex() const = 0;
    // Selects a printer of the list; an index the list refuses selects the default.
    virtual void setPrinterIndex(int index) = 0;
    virtual int defaultPrinterIndex() const = 0;
    // Reads the list again, for queues added or deleted since it was read;
    // the current printer stays current while it is listed.
    virtual void refreshPrinters() { }
    // True when the last selection asked for a printer the list does not
    // hold (an index past its end), so that the default stands in for it.
    virtual bool choiceRefused() const { return false; }
    // False when the printing system did not answer as the list was read:
    // the list then holds none of its printers.
    virtual bool systemAnswered() const { return true; }

    // Device capabilities; nullopt where the query fails.
    virtual std::optional<int> deviceCaps(DeviceCap cap) const = 0;
    // The printable area.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;

    virtual QPageLayout::Orientation orientation() const = 0;
    virtual void setOrientation(QPageLayout::Orientation orientation) = 0;
    // Windows paper size codes (dmPaperSize); custom sizes report 256.
    virtual int paperSize() const = 0;
    // False where the printer does not take the code.
    virtual bool setPaperSize(int code) = 0;
    // Windows bin code of the input slot, 0 where unknown.
    virtual int paperSource() const = 0;

    // The paper as a page size, for a paper that has no code on the printer.
    virtual QPageSize pageSizeOfPaper() const { return {}; }
    virtual void setPageSizeOfPaper(const QPageSize& /*size*/) { }
    // Makes printer `index` of the list current with the paper and the
    // orientation of the one current now, as if a file had named it: the
    // paper by its code, or by its size where the new printer knows no code
    // for it.
    void selectKeepingPaper(int index);

    // Font families offered for this printer.
    virtual QStringList fonts() const = 0;

    // A printer that writes a file instead of spooling a job (the built-in PDF
    // printer) is told the file's name before each job.
    virtual bool writesToFile() const { return false; }
    virtual QString outputFileName() const { return {}; }
    virtual void setOutputFileName(const QString& /*fileName*/) { }

    // Job control. Between beginDoc and endDoc (or abort) the canvas draws
    // on the page, its origin at the first printable pixel.
    virtual bool beginDoc(const QString& title) = 0;
    virtual bool newPage() = 0;
    virtual bool endDoc() = 0;
    virtual void abort() = 0;
    virtual bool printing() const = 0;
    // What went wrong with the last failed call, for the user.
    virtual QString lastError() const { return {}; }

    // The printer's surface: measures at any time, draws during a job.
    virtual Canvas& canvas() = 0;
};
