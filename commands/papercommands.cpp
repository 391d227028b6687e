#include "commands/papercommands.h"

#include "model/dialogs.h"
#include "model/document.h"
#include "model/paperlabel.h"
#include "platform/printer.h"
#include "render/preview.h"

bool BprinterClick(Document& doc)
{
    Printer& printer = doc.printer();
    // Queues added or deleted since the list was last read.
    printer.refreshPrinters();
    const bool confirmed = doc.dialogs().setUpPrinter(printer);
    // The label measures a sheet without a name on the page metrics, which
    // the repaint computes for the paper just chosen.
    RenderPreview(doc);
    UpdatePaperLabel(doc);
    return confirmed;
}

void SBorientClick(Document& doc)
{
    Printer& printer = doc.printer();
    printer.setOrientation(printer.orientation() == QPageLayout::Landscape ? QPageLayout::Portrait
                                                                           : QPageLayout::Landscape);
    RenderPreview(doc);
}
