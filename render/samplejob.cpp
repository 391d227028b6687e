#include "render/samplejob.h"

#include "model/dialogs.h"
#include "model/document.h"
#include "platform/printer.h"
#include "render/outputfile.h"
#include "render/printprogress.h"

#include <exception>

QString SampleDateTime(const QDateTime& when)
{
    // One form whatever the locale, so that the title never needs more than CP932.
    return when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

bool SampleJobContinues(Document& doc, PrintProgress& progress)
{
    progress.processEvents();
    return !doc.PrintCancelled;
}

PrintResult RunSampleJob(Document& doc, PrintProgress& progress, const SampleJob& job)
{
    Printer& printer = doc.printer();
    // The main window stays usable while a sample prints, so a second print
    // command can arrive; it would draw into the running job's page.
    if (printer.printing())
        return PrintResult::Busy;
    doc.PrintCancelled = false;
    if (printer.writesToFile() && progress.asksForOutputFile() && !ChooseOutputFile(doc, job.pdfName))
        return PrintResult::Cancelled;

    if (job.prepare)
        job.prepare();
    progress.begin();
    progress.setHeading(job.heading);
    doc.dialogs().setBusy(true);
    const auto cleanUp = [&] {
        progress.end();
        doc.dialogs().setBusy(false);
        if (job.cleanUp)
            job.cleanUp();
    };

    if (!printer.beginDoc(job.title)) {
        cleanUp();
        doc.dialogs().message(Dialogs::Kind::Error, printer.lastError(), int(Dialogs::Button::Ok));
        return PrintResult::Failed;
    }
    PrintResult result = PrintResult::Completed;
    QString error;
    try {
        if (!job.paint())
            result = PrintResult::Cancelled;
    } catch (const std::exception& e) {
        result = PrintResult::Failed;
        error = QString::fromUtf8(e.what());
    }
    if (result == PrintResult::Cancelled || doc.PrintCancelled) {
        printer.abort();
        result = PrintResult::Cancelled;
    } else if (!printer.endDoc() && result == PrintResult::Completed) {
        // Nothing reached the printer: say so rather than report success.
        result = PrintResult::Failed;
        error = printer.lastError();
    }
    cleanUp();
    if (result == PrintResult::Failed)
        doc.dialogs().message(Dialogs::Kind::Error, error, int(Dialogs::Button::Ok));
    return result;
}
