#pragma once

#include <QString>
#include <QStringList>

class Document;

// The commands that move the document between the program and files. Every
// question, message and file dialog goes through doc.dialogs(); every command
// that sets RepaintSuppressed clears it again on every way out.

// The document file name is doc.saveDialogFileName, the name the open dialogs
// start from doc.openDialogFileName, panel 1 of the status bar doc.statusFileName.

void MnewClick(Document& doc);
void MopenClick(Document& doc);
void McloseClick(Document& doc);
void MsaveClick(Document& doc);
void MsaveasClick(Document& doc);
// Reads the settings of a settings file and keeps the text.
void MmvfreadClick(Document& doc);
// Text import and export.
void MTopenClick(Document& doc);
void MTsaveClick(Document& doc);
// Empties the text and keeps every setting.
void MdeleteallClick(Document& doc);
// Files dropped on the main window: only the first counts. A name ending in
// ".mvf" (in exactly these letters) is read as a settings file with the
// window state, any other file as text.
void WMDropFiles(Document& doc, const QStringList& paths);

// The filter of both file dialogs, in Qt's form.
QString FileDialogFilter();
