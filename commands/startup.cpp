/*
 * Brings the document to its first drawn state and handles the closing of the window. Creation
 * resets the document, loads the command line file or the last state, applies the print range mode
 * and only then lifts the repaint suppression for the final drawing. Closing writes the last state
 * that a later start without a file reads back.
 */
#include "commands/startup.h"

#include "commands/printrangemode.h"
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentview.h"
#include "model/filename.h"
#include "model/resets.h"
#include "platform/printer.h"
#include "render/preview.h"

#include <QFileInfo>

#include "persist/laststate.h"
#include "persist/settingsfile.h"

void FormCreate(Document& doc, const QString& commandLineFile)
{
    doc.dialogs().setBusy(true);
    const QString lastState = LastStatePath();

    ResetDocument(doc);
    doc.view().textReplaced();
    const QString file = commandLineFile.isEmpty() ? lastState : commandLineFile;
    // A failed load ends in a plain reset document, which does not take the name of the file.
    if (!LoadSettingsFile(doc, file, LoadMode::FullState))
        ResetDocument(doc);
    else if (!commandLineFile.isEmpty())
        NameDocumentAfterFile(doc, commandLineFile);
    // The read's repaint ended the wait cursor; the editor is still to fill.
    doc.dialogs().setBusy(true);
    doc.view().textReplaced();

    ApplyPrintRangeMode(doc);
    doc.dialogs().setBusy(false);
    // Read after the load, since naming the document after the command line file replaces this
    // name.
    doc.setStatusFileName(FileNamePart(doc.saveDialogFileName));
    doc.RepaintSuppressed = false;
    RenderPreview(doc);
}

void NameDocumentAfterFile(Document& doc, const QString& path)
{
    // A path that names no file gave the empty document, which has no name.
    const QFileInfo file(path);
    if (!file.isFile())
        return;
    // The absolute path keeps pointing at the same file if the working directory changes.
    doc.saveDialogFileName = file.absoluteFilePath();
    doc.openDialogFileName = doc.saveDialogFileName;
}

QString GonePrinterNotice(const Document& doc)
{
    const Printer& printer = doc.printer();
    if (!printer.choiceRefused())
        return QString();
    // An index outside the list yields an empty name here, not an error.
    const QString current = printer.printers().value(printer.printerIndex());
    if (!printer.systemAnswered())
        return QStringLiteral("印刷サービス（CUPS）が応答しないため、前回のプリンタを使えません。"
                              "プリンタ「%1」で印刷します。")
            .arg(current);
    return QStringLiteral("前回のプリンタが見つかりません。プリンタ「%1」で印刷します。").arg(current);
}

bool FormCloseQuery(Document& doc)
{
    // The result of the write is not looked at, so a failed save does not hold the window open.
    SaveSettingsFile(doc, LastStatePath());
    doc.view().closeHelp();
    return true;
}
