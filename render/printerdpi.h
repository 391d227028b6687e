#pragma once

class Document;

// The printer's vertical resolution (LOGPIXELSY), or the screen's pixels per
// inch where the printer reports less than 1. Line widths, shadow distances
// and outline widths are converted from millimetres with it.
int PrinterDpiY(const Document& doc);
