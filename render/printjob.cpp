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
#include "render/preview.h"
#include "render/printprogress.h"
#include "render/sheetpainter.h"
#include "render/target.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <exception>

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

// Asks where a printer that writes a file should write this job; false when
// the user cancelled the question.
bool chooseOutputFile(Document& doc)
{
    const QString base = QFileInfo(FileNamePart(doc.saveDialogFileName)).completeBaseName();
    Dialogs::FileRequest request;
    request.title = QStringLiteral("PDF ファイルに印刷");
    request.filter = QStringLiteral("PDF ファイル (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    request.fileName = (base.isEmpty() ? QStringLiteral("Mivro") : base) + QStringLiteral(".pdf");
    request.directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder the dialog would open wherever the program
    // was started from.
    if (request.directory.isEmpty() || !QDir(request.directory).exists())
        request.directory = QDir::homePath();
    const QString file = doc.dialogs().saveFileName(request);
    if (file.isEmpty())
        return false;
    doc.printer().setOutputFileName(file);
    return true;
}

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
    if (printer.writesToFile() && progress.asksForOutputFile() && !chooseOutputFile(doc))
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

    const auto restoreWindow = [&] {
        progress.end();
        progress.setControlsEnabled(true);
        doc.dialogs().setBusy(false);
        RenderPreview(doc);
    };

    if (!printer.beginDoc(PrintJobTitle(doc))) {
        restoreWindow();
        doc.dialogs().message(Dialogs::Kind::Error, printer.lastError(), int(Dialogs::Button::Ok));
        return PrintResult::Failed;
    }

    PrintResult result = PrintResult::Completed;
    QString error;
    try {
        JobSteps steps(doc, progress);
        if (!PaintSheet(doc, Target{Target::Kind::Printer, printer.canvas()}, lines, extents, steps))
            result = PrintResult::Cancelled;
    } catch (const std::exception& e) {
        result = PrintResult::Failed;
        error = QString::fromLocal8Bit(e.what());
    }

    if (doc.PrintCancelled) {
        printer.abort();
        result = PrintResult::Cancelled;
    } else if (!printer.endDoc() && result == PrintResult::Completed) {
        // The sheet did not reach the printer: say so rather than report success.
        result = PrintResult::Failed;
        error = printer.lastError();
    }
    restoreWindow();
    if (result == PrintResult::Failed)
        doc.dialogs().message(Dialogs::Kind::Error, QStringLiteral("印刷できませんでした！\n") + error,
                              int(Dialogs::Button::Ok));
    return result;
}
