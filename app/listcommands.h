#pragma once

#include <QTextStream>

class Printer;

// Each printer of the list, one per line: index, name, resolution, physical
// offsets, sheet and printable size in pixels, orientation, paper code, and
// "default" for the default printer. Fields are separated by tabs.
int listPrinters(Printer& printer, QTextStream& out);

// The printer font list, one font per line.
int listFonts(const Printer& printer, QTextStream& out);
