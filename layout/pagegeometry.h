#pragma once

#include "model/pagemetrics.h"

class Document;
class Printer;

// Millimetres to printer pixels and back: 25.39999 millimetres to the inch.
constexpr double MillimetresToInches = 0.03937009424019458;
constexpr double MillimetresPerInch = 25.39999;

// The printer's resolution: LOGPIXELSX and LOGPIXELSY; a horizontal value
// below 1 takes the vertical one, a vertical value below 1 makes both the
// screen's pixels per inch.
struct PrinterDpi
{
    int x = 0;
    int y = 0;
};
PrinterDpi PrinterResolution(const Document& doc);
// The vertical resolution alone: LOGPIXELSY, the screen's where that is below 1.
int PrinterDpiY(const Document& doc);

// Reads the current printer's resolution, sheet and printable area, with the
// replacements for a failing or unusable answer. Writes nothing.
// The sheet as the printer reports it, in printer pixels; when the query
// fails, the printable area with no offsets.
struct PhysicalPage
{
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;
    int height = 0;
};
PhysicalPage ReadPhysicalPage(const Printer& printer);
PageMetrics ReadPageMetrics(const Document& doc);

// Computes doc.pageMetrics, doc.printArea and doc.PreviewRatio for the current
// print range, normalises the millimetre boxes, sizes the preview box to
// previewSide pixels along the sheet's longer side and refreshes the limits
// of the boxes.
void ComputePrintArea(Document& doc, int previewSide);
// The same with the box as large as the view's preview panel holds it.
void ComputePrintArea(Document& doc);
// The longer side of the preview box in a panel this wide.
int PreviewSideInPanel(int panelWidth);
// The ranges of the four margin boxes and their labels.
void UpdateMarginLimits(Document& doc);
// The ranges of the width and height boxes and their labels.
void UpdateSizeLimits(Document& doc);

// Printer lengths and coordinates to the preview box; never negative.
int ToPreview(const Document& doc, double v);
int ToPreviewX(const Document& doc, double x);
int ToPreviewY(const Document& doc, double y);
// The same mapping for the place of a text, which may lie left of or above
// the sheet when a line is larger than its area: not stopped at 0, so that
// the preview cuts the letters where the paper does.
int PreviewTextX(const Document& doc, double x);
int PreviewTextY(const Document& doc, double y);
