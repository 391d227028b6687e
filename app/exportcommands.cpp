#include "app/exportcommands.h"

#include "app/commandline.h"
#include "app/consoledialogs.h"
#include "app/consoleoutput.h"
#include "app/consoleprogress.h"
#include "app/headlessview.h"
#include "app/pagejobs.h"
#include "app/previewimage.h"
#include "commands/printrangemode.h"
#include "commands/startup.h"
#include "layout/pagegeometry.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/filename.h"
#include "model/resets.h"
#include "persist/laststate.h"
#include "persist/settingsfile.h"
#include "platform/cups/queuedjob.h"
#include "platform/cups/systemprinter.h"
#include "platform/papersizes.h"
#include "platform/savefile.h"
#include "render/preview.h"
#include "render/printjob.h"

#include <QFileInfo>

using namespace std::chrono_literals;

namespace {

// How long --print waits for the queue to list the job it was given.
constexpr auto QueueWait = 30s;

// The largest preview image --png draws: about 800 MB of pixels.
constexpr qint64 MaximumImagePixels = 200'000'000;

void fail(const QString& text)
{
    writeLine(stderr, QStringLiteral("mivro: ") + text);
}

class ExportSession
{
public:
    ExportSession(const CommandLineOptions& options, SystemPrinter& printer)
        : m_options(options)
        , m_printer(printer)
        , m_doc(printer, m_view, m_dialogs)
    { }

    int run();

private:
    bool loadDocument();
    int exportPdf();
    int exportPng();
    int print();
    int writeReport();
    int printJobResult(PrintResult result);

    const CommandLineOptions& m_options;
    SystemPrinter& m_printer;
    HeadlessView m_view;
    ConsoleDialogs m_dialogs;
    Document m_doc;
};

int ExportSession::run()
{
    // A hung scheduler held the verb up for its time limit: say why it goes
    // on with the built-in printer.
    if (m_printer.systemHung())
        fail(QStringLiteral("印刷サービス（CUPS）が応答しません。"));
    int printerIndex = -1;
    if (!m_options.printer.isEmpty()) {
        printerIndex = int(m_printer.printers().indexOf(m_options.printer));
        if (printerIndex < 0) {
            // Without the scheduler no queue is listed, however right the name.
            if (!m_printer.systemAnswered()) {
                fail(QStringLiteral("印刷サービス（CUPS）が応答しないため、プリンタ「%1」を使えません。")
                         .arg(m_options.printer));
                return ExitFailure;
            }
            fail(QStringLiteral("プリンタ「%1」が見つかりません（一覧は mivro --list-printers）。")
                     .arg(m_options.printer));
            return ExitUsage;
        }
    }
    if (!loadDocument())
        return ExitFailure;
    if (printerIndex >= 0) {
        m_printer.selectKeepingPaper(printerIndex);
        // The margins and sizes the file gave are held to this printer's
        // limits before anything is laid out on it.
        UpdateMarginLimits(m_doc);
        UpdateSizeLimits(m_doc);
    } else if (const QString notice = GonePrinterNotice(m_doc); !notice.isEmpty()) {
        fail(notice);
    }

    switch (m_options.verb) {
    case ExportVerb::Pdf:
        return exportPdf();
    case ExportVerb::Png:
        return exportPng();
    case ExportVerb::Print:
        return print();
    case ExportVerb::Report:
        return writeReport();
    case ExportVerb::None:
        break;
    }
    return ExitUsage;
}

// The document as start-up has it: the named file, or the last state.
bool ExportSession::loadDocument()
{
    ResetDocument(m_doc);
    const QString& file = m_options.file;
    if (file.isEmpty()) {
        // A last state that cannot be read gives the reset document, as at start-up.
        if (!LoadSettingsFile(m_doc, LastStatePath(), LoadMode::FullState))
            ResetDocument(m_doc);
    } else if (!QFileInfo(file).isFile() || !LoadSettingsFile(m_doc, file, LoadMode::FullState)) {
        // Unlike the window, which starts with an empty document, a verb has
        // nothing to do with a file it cannot read.
        writeLine(stderr, QStringLiteral("mivro: ファイルを開けませんでした！ %1").arg(file));
        return false;
    } else {
        NameDocumentAfterFile(m_doc, file);
    }
    ApplyPrintRangeMode(m_doc);
    m_doc.setStatusFileName(FileNamePart(m_doc.saveDialogFileName));
    m_doc.RepaintSuppressed = false;
    return true;
}

int ExportSession::printJobResult(PrintResult result)
{
    switch (result) {
    case PrintResult::Completed:
        return ExitSuccess;
    case PrintResult::NoText:
        // The job has said so.
        return ExitFailure;
    case PrintResult::Cancelled:
        fail(QStringLiteral("印刷が取り消されました。"));
        return ExitFailure;
    case PrintResult::Busy:
        fail(QStringLiteral("印刷中です。"));
        return ExitFailure;
    case PrintResult::Failed:
        break;
    }
    // The job has shown the printer's own message, if it had one.
    fail(QStringLiteral("印刷できませんでした！"));
    return ExitFailure;
}

int ExportSession::exportPdf()
{
    m_printer.selectKeepingPaper(m_printer.pdfPrinterIndex());
    m_printer.setOutputFileName(QFileInfo(m_options.output).absoluteFilePath());
    // The job lays out in the print area of the latest repaint.
    RenderPreview(m_doc);
    SilentProgress progress;
    const std::optional<PrintResult> result = runPageJob(m_doc, m_options, progress);
    return result ? printJobResult(*result) : ExitFailure;
}

int ExportSession::exportPng()
{
    FitPreviewPanel(m_doc, m_view, m_options.width);
    // Refused before a pixel is allocated: a tall sheet 32767 pixels wide
    // would take gigabytes and most of a minute.
    const QSize box = m_view.previewSize();
    if (qint64(box.width()) * box.height() > MaximumImagePixels) {
        fail(QStringLiteral("画像が大きすぎます（%1 × %2 ピクセル）。%3 億ピクセルまでにしてください。")
                 .arg(box.width())
                 .arg(box.height())
                 .arg(MaximumImagePixels / 100'000'000));
        return ExitFailure;
    }
    SaveFile file(m_options.output);
    if (!file.open(QIODevice::WriteOnly) || !WritePreviewPng(m_doc, m_view, m_options.width, file)
        || !file.commit()) {
        fail(QStringLiteral("画像ファイル「%1」に書き込めません%2。")
                 .arg(m_options.output,
                      file.errorString().isEmpty() ? QString()
                                                   : QStringLiteral("（%1）").arg(file.errorString())));
        return ExitFailure;
    }
    return ExitSuccess;
}

int ExportSession::print()
{
    CupsPrinter* queue = m_printer.cupsPrinter();
    if (!queue) {
        // The document's queue is not listed when the scheduler is down.
        if (!m_printer.systemAnswered() && !m_printer.systemHung())
            fail(QStringLiteral("印刷サービス（CUPS）が応答しません。"));
        fail(
            QStringLiteral("プリンタ「%1」はファイルに書き出します。--pdf でファイルの名前を指定して下さい。")
                .arg(m_printer.printers().value(m_printer.printerIndex())));
        return ExitFailure;
    }
    const QString queueName = queue->queueName();
    const QString title = pageJobTitle(m_doc, m_options);
    const int before = latestJobId(queueName);
    RenderPreview(m_doc);
    ConsoleProgress progress;
    const std::optional<PrintResult> result = runPageJob(m_doc, m_options, progress);
    const int code = result ? printJobResult(*result) : ExitFailure;
    if (code != ExitSuccess)
        return code;
    const int spooled = m_printer.cupsPrinter() ? m_printer.cupsPrinter()->lastJobId() : 0;
    const int jobId = waitForQueuedJob(queueName, spooled, title, before, QueueWait);
    if (jobId == 0) {
        fail(QStringLiteral("印刷ジョブ「%1」がキュー %2 に現れません。").arg(title, queueName));
        return ExitFailure;
    }
    writeLine(stderr, QStringLiteral("mivro: %1-%2 \"%3\"").arg(queueName).arg(jobId).arg(title));
    // The job is queued, but a stopped printer keeps it until someone starts it again.
    if (queueStopped(queueName))
        fail(
            QStringLiteral("警告: プリンタ「%1」は停止しています。ジョブはプリンタが再開されるまで待ちます。")
                .arg(queueName));
    return ExitSuccess;
}

int ExportSession::writeReport()
{
    // The report holds the print area and the preview scale of the latest
    // repaint, as the window's would.
    RenderPreview(m_doc);
    // As the report command: the document font on the measuring surface, then
    // the settings file with the measured figures.
    ApplyDocumentFont(m_doc);
    QString reason;
    if (!SaveSettingsFile(m_doc, m_options.output, &reason)) {
        fail(QStringLiteral("設定レポート「%1」に書き込めません%2。")
                 .arg(m_options.output, reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(reason)));
        return ExitFailure;
    }
    return ExitSuccess;
}

} // namespace

int runExportCommand(const CommandLineOptions& options, SystemPrinter& printer)
{
    return ExportSession(options, printer).run();
}
