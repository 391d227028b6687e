/*
 * Prints a list of text blocks, one page each, by laying every block out in a single SignCopy, so
 * the caller's document keeps its own text. PrintPages runs the job and calls back for each page.
 */
#include "render/listjob.h"

#include "model/dialogs.h"
#include "model/document.h"
#include "platform/printer.h"
#include "render/pagejob.h"

PrintResult PrintSignList(Document& doc, const QList<QStringList>& blocks, PrintProgress& progress)
{
    if (doc.printer().printing())
        return PrintResult::Busy;
    if (blocks.isEmpty()) {
        doc.dialogs().message(Dialogs::Kind::Warning, QStringLiteral("一覧に印刷するテキストがありません！"),
                              int(Dialogs::Button::Yes));
        return PrintResult::NoText;
    }
    Printer& printer = doc.printer();
    SignCopy copy(doc, printer);
    // Pages count from 1, blocks from 0.
    return PrintPages(
        doc, progress, PrintJobTitle(doc), int(blocks.size()),
        [&](int page, SheetSteps& steps) { return copy.paintPage(blocks[page - 1], printer, steps); });
}
