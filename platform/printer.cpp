/*
 * Switches printers and carries the paper and orientation over: both are read before
 * setPrinterIndex(), and the paper's size serves where its code fails.
 */
#include "platform/printer.h"

#include "platform/papersizes.h"

void Printer::selectKeepingPaper(int index)
{
    if (index == printerIndex())
        return;
    const int code = paperSize();
    const QPageLayout::Orientation paperOrientation = orientation();
    const QPageSize size = pageSizeOfPaper();
    setPrinterIndex(index);
    setOrientation(paperOrientation);
    if (code > 0 && code != CustomPaperCode && setPaperSize(code))
        return;
    setPageSizeOfPaper(size);
}
