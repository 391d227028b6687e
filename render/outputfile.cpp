/*
 * Asks for the PDF file to print into and hands the chosen path to the printer, so it has to run
 * before the job is started.
 */
#include "render/outputfile.h"

#include "model/dialogs.h"
#include "model/document.h"
#include "platform/printer.h"

#include <QDir>
#include <QStandardPaths>

bool ChooseOutputFile(Document& doc, const QString& baseName)
{
    Dialogs::FileRequest request;
    request.title = QStringLiteral("PDF ファイルに印刷");
    request.filter = QStringLiteral("PDF ファイル (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    // An empty base name falls back to "Mivro", giving "Mivro.pdf".
    request.fileName = (baseName.isEmpty() ? QStringLiteral("Mivro") : baseName) + QStringLiteral(".pdf");
    request.directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder the dialog would open wherever the program
    // was started from.
    if (request.directory.isEmpty() || !QDir(request.directory).exists())
        request.directory = QDir::homePath();
    const QString file = doc.dialogs().saveFileName(request);
    // A cancelled dialog returns an empty name; the printer then keeps the output file it had.
    if (file.isEmpty())
        return false;
    doc.printer().setOutputFileName(file);
    return true;
}
