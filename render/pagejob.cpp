/*
 * Runs print jobs page by page and lays out signs on a private copy of the document. PrintPages
 * refuses a second job, settles the output file, then hands RunPrintJob a loop that paints the
 * pages. RunPrintJob owns the job from beginDoc to endDoc or abort and restores the window on
 * every outcome. A Cancel travels through the document's PrintCancelled flag, which PageSteps
 * reads between the steps of a page.
 */
#include "render/pagejob.h"

#include "layout/linefitting.h"
#include "layout/pagegeometry.h"
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documentview.h"
#include "model/filename.h"
#include "model/rounding.h"
#include "platform/printer.h"
#include "render/outputfile.h"
#include "render/preview.h"
#include "render/printprogress.h"
#include "render/sheetpainter.h"
#include "render/target.h"

#include <QFileInfo>
#include <exception>

// The copy has no window: it only lays out.
class SignCopy::QuietView : public DocumentView
{
public:
    bool drawsPreview() const override { return false; }
};

// The copied document refers to the quiet view, so the view has to be built first and outlive it.
// Settings, line table and custom colours are copied over, so that painting a page can change them
// without touching the original.
SignCopy::SignCopy(const Document& from, Printer& printer)
    : m_view(std::make_unique<QuietView>())
    , m_doc(std::make_unique<Document>(printer, *m_view, from.dialogs()))
{
    Document& d = *m_doc;
    d.settings = from.settings;
    // Rows of the line table count from 1. All stored rows are copied, not just the visible ones,
    // whose number is set separately below.
    for (int r = 1; r <= from.lineTable.storedRows(); ++r)
        d.lineTable.setRow(r, from.lineTable.row(r));
    d.lineTable.setVisibleRows(from.lineTable.visibleRows());
    d.linePanel = from.linePanel;
    d.CustomFontColor = from.CustomFontColor;
    d.CustomShadowColor = from.CustomShadowColor;
    d.CustomPenColor = from.CustomPenColor;
    d.CustomBrushColor = from.CustomBrushColor;
    d.CustomBackgroundColor = from.CustomBackgroundColor;
    d.customColorSlots = from.customColorSlots;
    d.openDialogFileName = from.openDialogFileName;
    d.saveDialogFileName = from.saveDialogFileName;
}

SignCopy::~SignCopy() = default;

// The order matters: resolution, print area, font, then extents, each resting on the ones before.
// Measuring goes through the copy's own printer, while the drawing goes to drawOn.
bool SignCopy::paintPage(const QStringList& lines, Printer& drawOn, SheetSteps& steps)
{
    Document& d = *m_doc;
    DocumentSettings& s = d.settings;
    s.Memo1 = lines;
    // As a repaint of the sign would: print area, then the font and extents.
    const PrinterDpi dpi = PrinterResolution(d);
    d.printer().canvas().setResolution(dpi.x, dpi.y);
    if (s.penwidth.text.isEmpty())
        s.penwidth.text = QStringLiteral("1");
    ComputePrintArea(d, PreviewSideInPanel(d.view().previewPanelWidth()));
    ApplyDocumentFont(d);
    const TextExtents extents = MeasureTextExtents(d, lines);
    // Set again after measuring, so that PaintSheet starts from the document's font.
    ApplyDocumentFont(d);
    return PaintSheet(d, Target{Target::Kind::Printer, drawOn.canvas()}, lines, extents, steps);
}

QString PageCounter(int page, int count)
{
    return QStringLiteral("%1 / %2 枚").arg(page).arg(count);
}

namespace {

// Between the steps of a page only a Cancel is looked for; the counter
// goes by pages.
class PageSteps : public SheetSteps
{
public:
    PageSteps(Document& doc, PrintProgress& progress)
        : m_doc(doc)
        , m_progress(progress)
    { }
    bool carryOn() override
    {
        // Events first: a click on Cancel has to be delivered before the flag can show it.
        m_progress.processEvents();
        return !m_doc.PrintCancelled;
    }

private:
    Document& m_doc;
    PrintProgress& m_progress;
};

} // namespace

PrintResult PrintPages(Document& doc, PrintProgress& progress, const QString& title, int count,
                       const std::function<bool(int page, SheetSteps& steps)>& paintPage)
{
    Printer& printer = doc.printer();
    if (printer.printing())
        return PrintResult::Busy;
    // Clears a Cancel left from an earlier job, which would otherwise stop this one at its first
    // step.
    doc.PrintCancelled = false;
    // Asked before the progress begins, so a cancelled question leaves nothing to undo.
    if (printer.writesToFile() && progress.asksForOutputFile()
        && !ChooseOutputFile(doc, QFileInfo(FileNamePart(doc.saveDialogFileName)).completeBaseName()))
        return PrintResult::Cancelled;

    progress.begin();
    progress.setControlsEnabled(false);
    return RunPrintJob(doc, progress, title, [&](QString& error) {
        PageSteps steps(doc, progress);
        for (int page = 1; page <= count; ++page) {
            // Page 3 of 7 reports 43 percent and "3 / 7 枚".
            progress.lineStarted(page, count, roundHalfEven(double(page) / count * 100.0),
                                 PageCounter(page, count));
            // beginDoc has already opened the first page, so only later ones ask for a new one.
            if (page > 1 && !printer.newPage()) {
                error = printer.lastError();
                return PrintResult::Failed;
            }
            if (!paintPage(page, steps))
                return PrintResult::Cancelled;
        }
        return PrintResult::Completed;
    });
}

// The caller has already begun the progress and disabled the controls, as PrintPages does; this
// function undoes both, even when the job can't start. draw reports failure by its result and
// error text or by throwing.
PrintResult RunPrintJob(Document& doc, PrintProgress& progress, const QString& title,
                        const std::function<PrintResult(QString& error)>& draw)
{
    Printer& printer = doc.printer();
    const auto restoreWindow = [&] {
        progress.end();
        progress.setControlsEnabled(true);
        doc.dialogs().setBusy(false);
        RenderPreview(doc);
    };

    if (!printer.beginDoc(title)) {
        restoreWindow();
        doc.dialogs().message(Dialogs::Kind::Error, printer.lastError(), int(Dialogs::Button::Ok));
        return PrintResult::Failed;
    }

    PrintResult result = PrintResult::Completed;
    QString error;
    try {
        result = draw(error);
    } catch (const std::exception& e) {
        result = PrintResult::Failed;
        error = QString::fromLocal8Bit(e.what());
    }

    // The flag outranks whatever draw returned: even a failed drawing counts as cancelled, without
    // an error message.
    if (doc.PrintCancelled) {
        printer.abort();
        result = PrintResult::Cancelled;
    } else if (!printer.endDoc() && result == PrintResult::Completed) {
        // The pages did not reach the printer: say so rather than report success.
        result = PrintResult::Failed;
        error = printer.lastError();
    }
    // Comes before the message, so the busy state is gone by the time the user has to answer it.
    restoreWindow();
    if (result == PrintResult::Failed)
        doc.dialogs().message(Dialogs::Kind::Error, QStringLiteral("印刷できませんでした！\n") + error,
                              int(Dialogs::Button::Ok));
    return result;
}
