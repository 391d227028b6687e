/*
 * Picks the resolution for millimetre conversions; an unreported capability counts as 0 and falls
 * back.
 */
#include "render/printerdpi.h"

#include "model/document.h"
#include "model/documentview.h"
#include "platform/printer.h"

int PrinterDpiY(const Document& doc)
{
    const int dpi = doc.printer().deviceCaps(DeviceCap::LogPixelsY).value_or(0);
    return dpi < 1 ? doc.view().screenDpi() : dpi;
}
