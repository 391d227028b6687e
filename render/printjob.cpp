#include "render/printjob.h"

#include "layout/linefitting.h"
#include "layout/pagegeometry.h"
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documenttext.h"
#include "model/filename.h"
#include "model/rounding.h"
#include "platform/printer.h"
#include "render/outputfile.h"
#include "render/pagejob.h"
#include "render/preview.h"
#include "render/printprogress.h"
#include "render/sheetpainter.h"
#include "render/target.h"

#include <QFileInfo>

QString PrintJobTitle(const Document& doc)
{
    // The document file is the one Save writes to; a document never saved or
    // opened has none.
    return QStringLiteral("Mivro:") + FileNamePart(doc.saveDialogFileName);
}

namespace {

QString lineCounter(int line, int count)
{
    return QStringLiteral("%1 / %2 行").arg(line).arg(count);
}

// The job's progress between the steps of the sheet; a Cancel stops it.
class JobSteps : public SheetSteps
{
public:
    JobSteps(Document& doc, PrintProgress& progress)
        : m_doc(doc)
        , m_progress(progress)
    { }

    void lineStarted(int line, int count) override
    {
        m_progress.lineStarted(line, count, roundHalfEven(double(line) / count * 100.0),
                               lineCounter(line, count));
    }
    bool carryOn() override
    {
        m_progress.processEvents();
        return !m_doc.PrintCancelled;
    }
    bool settingsMayChange() const override { return true; }

private:
    Document& m_doc;
    PrintProgress& m_progress;
};

} // namespace

PrintResult PrintDocument(Document& doc, PrintProgress& progress)
{
    Printer& printer = doc.printer();
    // A second print command, reached through the controls that stay enabled
    // while a job runs, would draw into the running job's page.
    if (printer.printing())
        return PrintResult::Busy;

    DocumentSettings& s = doc.settings;
    doc.PrintCancelled = false;
    // Text across in horizontal pixels, down in vertical ones.
    const PrinterDpi dpi = PrinterResolution(doc);

    if (TextIsEmpty(s.Memo1)) {
        doc.dialogs().message(Dialogs::Kind::Warning, QStringLiteral("テキストがありません！"),
                              int(Dialogs::Button::Yes));
        return PrintResult::NoText;
    }
    if (printer.writesToFile() && progress.asksForOutputFile()
        && !ChooseOutputFile(doc, QFileInfo(FileNamePart(doc.saveDialogFileName)).completeBaseName()))
        return PrintResult::Cancelled;
    // The text as the job starts: the file commands stay reachable while it
    // runs and may replace the text between two lines.
    const QStringList lines = s.Memo1;

    progress.begin();
    printer.canvas().setResolution(dpi.x, dpi.y);
    progress.setControlsEnabled(false);

    ApplyDocumentFont(doc);
    const TextExtents extents = MeasureTextExtents(doc, lines);
    if (s.penwidth.text.isEmpty())
        s.penwidth.text = QStringLiteral("1");
    ApplyDocumentFont(doc);

    return RunPrintJob(doc, progress, PrintJobTitle(doc), [&](QString&) {
        JobSteps steps(doc, progress);
        return PaintSheet(doc, Target{Target::Kind::Printer, printer.canvas()}, lines, extents, steps)
            ? PrintResult::Completed
            : PrintResult::Cancelled;
    });
}
