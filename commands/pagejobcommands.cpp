/*
 * Two print commands that gather what a job needs through dialogs and then hand the job to the
 * runner they were given. The tiling command stores the accepted tiling in the document and prints
 * from there. The list command turns a file into blocks of lines, asks where to print them and may
 * switch the printer for that one job. A cancelled dialog returns before the runner is called.
 */
#include "commands/pagejobcommands.h"

#include "commands/signlist.h"
#include "layout/pagegeometry.h"
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documenttext.h"
#include "model/filename.h"
#include "platform/pdfprinter.h"
#include "platform/printer.h"
#include "render/listjob.h"
#include "render/preview.h"
#include "render/tiling.h"

PrintResult MtilePrintClick(Document& doc, const PrintJobRunner& run)
{
    // Without a text there is nothing to tile: the job says so at once.
    if (!TextIsEmpty(doc.settings.Memo1)) {
        // The callback paints the tiling handed to it, not doc.tiles, which is assigned only once
        // the dialog returns a value.
        const std::optional<TileSettings> tiles = doc.dialogs().tileSettings(
            doc.tiles, ReadPageMetrics(doc), [&doc](const TileSettings& tiles, int longSide) {
                return PaintTiledSheet(doc, tiles, longSide);
            });
        if (!tiles)
            return PrintResult::Cancelled;
        doc.tiles = *tiles;
    }
    return run([&](PrintProgress& progress) { return PrintTiles(doc, doc.tiles, progress); });
}

PrintResult MlistPrintClick(Document& doc, const PrintJobRunner& run)
{
    Dialogs& dialogs = doc.dialogs();
    Dialogs::FileRequest request;
    request.title = QStringLiteral("一覧ファイルを開く");
    request.filter = QStringLiteral("テキストファイル (*.txt);;すべてのファイル (*)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString file = dialogs.openFileName(request);
    if (file.isEmpty())
        return PrintResult::Cancelled;
    QString reason;
    const std::optional<QList<QStringList>> blocks = ReadSignList(file, &reason);
    if (!blocks) {
        dialogs.message(Dialogs::Kind::Error, QStringLiteral("ファイルを開けませんでした！\n%1").arg(reason),
                        int(Dialogs::Button::Ok));
        return PrintResult::Failed;
    }
    // The job holds doc and blocks by reference, so the runner must finish it before returning.
    const auto job = [&](PrintProgress& progress) { return PrintSignList(doc, *blocks, progress); };
    if (blocks->isEmpty())
        return run(job);

    const Dialogs::ListChoice choice = dialogs.signListChoice(FileNamePart(file), int(blocks->size()));
    if (choice == Dialogs::ListChoice::Cancel)
        return PrintResult::Cancelled;
    Printer& printer = doc.printer();
    const int current = printer.printerIndex();
    // indexOf gives -1 when the PDF printer is not listed; the job then runs on the current
    // printer.
    const int pdf = int(printer.printers().indexOf(PdfPrinter::printerName()));
    if (choice == Dialogs::ListChoice::Pdf && pdf >= 0 && pdf != current) {
        // Only this job goes to the PDF printer; the document keeps its printer.
        printer.selectKeepingPaper(pdf);
        const PrintResult result = run(job);
        // The old printer comes back before the preview is drawn, so the preview is laid out for
        // it.
        printer.selectKeepingPaper(current);
        RenderPreview(doc);
        return result;
    }
    return run(job);
}
