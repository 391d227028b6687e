#pragma once

#include <QString>

class Document;

// The part of the main window's creation that is not widgets, run once the
// window has its printer surface, its drop target and its font lists:
// the reset, the read of the file named on the command line (empty: none) or
// else of the last state, the print range mode, the status bar and the first
// drawing. The wait cursor shown since the program started ends here.
void FormCreate(Document& doc, const QString& commandLineFile);

// A settings file named on the command line is the document's file, whatever
// names it stores from where it was written: Save writes it, and the dialogs
// and the status bar name it. Its full path becomes both dialogs' file names.
void NameDocumentAfterFile(Document& doc, const QString& path);

// When the printer a file named is not there now, which printer stands in
// for it; empty when the file's printer was there or it named none.
QString GonePrinterNotice(const Document& doc);

// The main window is closing: the last state is written and the help window
// closes. Always allows the close.
bool FormCloseQuery(Document& doc);
