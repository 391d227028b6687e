// Timings of the preview and the print job for a few typical signs.
#include "layout/linefitting.h"
#include "layout/pagegeometry.h"
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documentview.h"
#include "model/resets.h"
#include "platform/pdfprinter.h"
#include "render/linepainting.h"
#include "render/preview.h"
#include "render/printjob.h"
#include "render/printprogress.h"

#include <QPainter>
#include <QTemporaryDir>

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

class QuietDialogs : public Dialogs
{
public:
    Button message(Kind, const QString&, int) override { return Button::Yes; }
    QString openFileName(const FileRequest&) override { return {}; }
    QString saveFileName(const FileRequest&) override { return {}; }
};

// The preview panel of a window: 420 pixels wide at the window's first size
// (a box of 283 × 400), about 870 in a window of 1280 × 900 (615 × 850).
class PanelView : public DocumentView
{
public:
    int previewPanelWidth() const override { return panelWidth; }
    int panelWidth = 420;
};

// One document on the built-in PDF printer (A4 at 600 dpi), with a view and
// dialogs that only answer.
struct Sign
{
    QTemporaryDir folder;
    PdfPrinter printer;
    PanelView view;
    QuietDialogs dialogs;
    Document doc{printer, view, dialogs};

    Sign()
    {
        ResetDocument(doc);
        printer.setOutputFileName(folder.filePath(QStringLiteral("sign.pdf")));
        doc.settings.Font.Name = QStringLiteral("IPAGothic");
    }
};

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("本日%1番の売出し").arg(i);
    return lines;
}

// The signs measured, by name.
void plainTwoLines(Document& doc)
{
    doc.settings.Memo1 = {QStringLiteral("本日休業"), QStringLiteral("Closed today")};
}

void plainLines(Document& doc, int count)
{
    doc.settings.Memo1 = numberedLines(count);
}

void shadowFiveLines(Document& doc)
{
    doc.settings.Memo1 = numberedLines(5);
    doc.settings.RGfontstyle = 1;
}

void outlineFiveLines(Document& doc, int width)
{
    doc.settings.Memo1 = numberedLines(5);
    doc.settings.RGfontstyle = 2;
    doc.settings.SEfontoutline.text = QString::number(width);
}

void perLineTwentyLines(Document& doc)
{
    doc.settings.Memo1 = numberedLines(20);
    doc.settings.CBlinefont = true;
    for (int r = 1; r <= 20; ++r) {
        LineSettings row;
        row.FontName = (r % 2) ? QStringLiteral("IPAGothic") : QStringLiteral("@IPAGothic");
        row.FontColor = StandardColors::lineNames().at(r % 15);
        row.FontBold = (r % 3 == 0) ? QStringLiteral("太") : QString();
        row.Effect = (r % 4 == 1) ? QStringLiteral("影") : QString();
        row.Bai = QString::number(50 + 5 * r);
        doc.lineTable.setRow(r, row);
    }
}

using SignSetup = std::function<void(Document&)>;

// A sign drawn in the preview box of a window of 1280 × 900.
SignSetup inLargeWindow(SignSetup setup)
{
    return [setup](Document& doc) {
        static_cast<PanelView&>(doc.view()).panelWidth = 870;
        setup(doc);
    };
}

void previewBenchmark(benchmark::State& state, const SignSetup& setup)
{
    Sign sign;
    setup(sign.doc);
    RenderPreview(sign.doc); // the first call lays in the font caches
    for (auto _ : state)
        RenderPreview(sign.doc);
}

// Repaints after an edit: a keystroke changes the third line's text, a new
// sign changes every line (as a new size or face does). Each text is new to
// the preview, so nothing it kept of an earlier repaint serves the lines
// changed.
enum class Edit
{
    Keystroke,
    EveryLine
};

void editBenchmark(benchmark::State& state, const SignSetup& setup, Edit edit)
{
    Sign sign;
    setup(sign.doc);
    const QStringList lines = sign.doc.settings.Memo1;
    RenderPreview(sign.doc);
    // Counted across the runs of a benchmark, so that no text comes again.
    static int typed = 0;
    for (auto _ : state) {
        ++typed;
        for (int i = 0; i < lines.size(); ++i)
            if (edit == Edit::EveryLine || i == 2)
                sign.doc.settings.Memo1[i] = lines[i] + QString::number(10000 + typed % 90000);
        RenderPreview(sign.doc);
    }
}

void printBenchmark(benchmark::State& state, const SignSetup& setup)
{
    Sign sign;
    setup(sign.doc);
    RenderPreview(sign.doc);
    PrintProgress progress;
    for (auto _ : state) {
        const PrintResult result = PrintDocument(sign.doc, progress);
        if (result != PrintResult::Completed)
            state.SkipWithError("the print job did not complete");
    }
}

// The outline drawn on the preview as the printer draws it, all (w + 1)²
// copies of every line, for comparison with the preview's own drawing: the
// sheet without the outline, then every line's copies over it.
int literalOutlinePreview(Document& doc)
{
    doc.settings.RGfontstyle = 0;
    RenderPreview(doc);
    doc.settings.RGfontstyle = 2;

    Canvas& measuring = doc.printer().canvas();
    Canvas& preview = doc.previewCanvas;
    QPainter painter(&doc.previewImage);
    preview.setPainter(&painter);
    ApplyDocumentFont(doc);
    const QStringList& lines = doc.settings.Memo1;
    const TextExtents extents = MeasureTextExtents(doc, lines);
    int copies = 0;
    for (int i = 1; i <= lines.size(); ++i) {
        const QString& text = lines[i - 1];
        const LineLayout layout = LayoutLine(doc, i, text, doc.settings.cbai.position, extents);
        int w = OutlineWidth(doc);
        const int widened = int(2 / doc.PreviewRatio + 0.5);
        if (ToPreviewX(doc, layout.X + w) - ToPreviewX(doc, layout.X + w / 2) < 2)
            w = widened;
        if (ToPreviewY(doc, layout.Y + w) - ToPreviewY(doc, layout.Y + w / 2) < 2)
            w = widened;
        copies = (w + 1) * (w + 1);
        preview.setFontHeight(ToPreview(doc, measuring.textHeight(text)));
        preview.setFontColor(EffectiveTextColor(doc));
        for (int j = 0; j <= w; ++j)
            for (int k = 0; k <= w; ++k)
                preview.textOut(ToPreviewX(doc, layout.X + k), ToPreviewY(doc, layout.Y + j), text);
        preview.setFontColor(0x00FFFFFF);
        preview.textOut(ToPreviewX(doc, layout.X + w / 2), ToPreviewY(doc, layout.Y + w / 2), text);
    }
    preview.setPainter(nullptr);
    return copies;
}

void literalPreviewBenchmark(benchmark::State& state, int width)
{
    Sign sign;
    outlineFiveLines(sign.doc, width);
    state.counters["copies_per_line"] = literalOutlinePreview(sign.doc);
    for (auto _ : state)
        literalOutlinePreview(sign.doc);
}

void registerSign(const char* name, const SignSetup& setup)
{
    benchmark::RegisterBenchmark((std::string("Preview/") + name).c_str(), previewBenchmark, setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Print/") + name).c_str(), printBenchmark, setup)
        ->Unit(benchmark::kMillisecond);
}

// The console output, and after it each figure next to the figure of its
// plain reference measured in the same run: a ratio holds on another
// processor where an absolute time does not.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark.
            const std::string name = run.benchmark_name();
            const std::string median = "_median";
            if (run.run_type == Run::RT_Aggregate) {
                if (name.size() > median.size() && name.ends_with(median))
                    m_ms[name.substr(0, name.size() - median.size())] = milliseconds(run);
            } else if (!m_ms.count(name) || !run.repetitions || run.repetitions <= 1) {
                m_ms[name] = milliseconds(run);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        struct Pair
        {
            const char* figure;
            const char* reference;
        };
        const Pair pairs[] = {
            {"Preview/shadow_5_lines", "Preview/plain_5_lines"},
            {"Preview/outline_5_lines_width_10", "Preview/plain_5_lines"},
            {"Preview/outline_5_lines_width_50", "Preview/plain_5_lines"},
            {"Preview/outline_5_lines_width_10_bold", "Preview/plain_5_lines"},
            {"Preview/outline_5_lines_width_10_window_1280x900", "Preview/plain_5_lines_window_1280x900"},
            {"PreviewKeystroke/outline_5_lines_width_10", "PreviewKeystroke/plain_5_lines"},
            {"PreviewNewSign/outline_5_lines_width_10", "PreviewNewSign/plain_5_lines"},
            {"PreviewKeystroke/outline_5_lines_width_10_window_1280x900",
             "PreviewKeystroke/plain_5_lines_window_1280x900"},
            {"PreviewNewSign/outline_5_lines_width_10_window_1280x900",
             "PreviewNewSign/plain_5_lines_window_1280x900"},
            {"PreviewLiteralOutline/outline_5_lines_width_10", "Preview/outline_5_lines_width_10"},
            {"PreviewLiteralOutline/outline_5_lines_width_50", "Preview/outline_5_lines_width_50"},
            {"Print/shadow_5_lines", "Print/plain_5_lines"},
            {"Print/outline_5_lines_width_10", "Print/plain_5_lines"},
            {"Print/outline_5_lines_width_50", "Print/plain_5_lines"},
            {"Print/outline_5_lines_width_10_bold", "Print/plain_5_lines"},
            {"Preview/plain_1000_lines", "Preview/plain_5_lines"},
            {"Print/plain_1000_lines", "Print/plain_5_lines"},
        };
        std::printf("\n%-50s %10s %10s %8s\n", "figure / plain reference, same run", "cpu ms", "ref ms",
                    "ratio");
        for (const Pair& p : pairs) {
            const auto figure = m_ms.find(p.figure);
            const auto reference = m_ms.find(p.reference);
            if (figure == m_ms.end() || reference == m_ms.end() || reference->second <= 0)
                continue;
            std::printf("%-50s %10.3f %10.3f %8.2f\n", p.figure, figure->second, reference->second,
                        figure->second / reference->second);
        }
        // What one line more costs, from the 1000-line sign and the 5-line one.
        for (const char* kind : {"Preview", "Print"}) {
            const auto many = m_ms.find(std::string(kind) + "/plain_1000_lines");
            const auto few = m_ms.find(std::string(kind) + "/plain_5_lines");
            if (many != m_ms.end() && few != m_ms.end())
                std::printf("%s: 995 lines more add %.2f ms, %.1f us a line\n", kind,
                            many->second - few->second, (many->second - few->second) / 995 * 1000);
        }
    }

private:
    // Processor time: on a busy machine the wall time also holds the waits
    // for a processor, which have nothing to do with the code measured.
    static double milliseconds(const Run& run)
    {
        const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        return seconds * 1000;
    }
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    registerSign("plain_5_lines", [](Document& doc) { plainLines(doc, 5); });
    registerSign("plain_2_lines", plainTwoLines);
    registerSign("shadow_5_lines", shadowFiveLines);
    registerSign("outline_5_lines_width_10", [](Document& doc) { outlineFiveLines(doc, 10); });
    registerSign("outline_5_lines_width_50", [](Document& doc) { outlineFiveLines(doc, 50); });
    // A face without a bold of its own: the letters are emboldened outlines.
    registerSign("outline_5_lines_width_10_bold", [](Document& doc) {
        outlineFiveLines(doc, 10);
        doc.settings.Font.Style = FontStyle::Bold;
    });
    registerSign("per_line_20_lines", perLineTwentyLines);
    registerSign("plain_1000_lines", [](Document& doc) { plainLines(doc, 1000); });
    benchmark::RegisterBenchmark("Preview/plain_5_lines_window_1280x900", previewBenchmark,
                                 inLargeWindow([](Document& doc) { plainLines(doc, 5); }))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Preview/outline_5_lines_width_10_window_1280x900", previewBenchmark,
                                 inLargeWindow([](Document& doc) { outlineFiveLines(doc, 10); }))
        ->Unit(benchmark::kMillisecond);
    for (const bool large : {false, true})
        for (const Edit edit : {Edit::Keystroke, Edit::EveryLine})
            for (const bool outlined : {false, true}) {
                const std::string name
                    = std::string(edit == Edit::Keystroke ? "PreviewKeystroke/" : "PreviewNewSign/")
                    + (outlined ? "outline_5_lines_width_10" : "plain_5_lines")
                    + (large ? "_window_1280x900" : "");
                const SignSetup sign = outlined ? SignSetup([](Document& doc) { outlineFiveLines(doc, 10); })
                                                : SignSetup([](Document& doc) { plainLines(doc, 5); });
                benchmark::RegisterBenchmark(name.c_str(), editBenchmark, large ? inLargeWindow(sign) : sign,
                                             edit)
                    ->Unit(benchmark::kMillisecond);
            }
    for (const int width : {10, 50})
        benchmark::RegisterBenchmark(
            ("PreviewLiteralOutline/outline_5_lines_width_" + std::to_string(width)).c_str(),
            literalPreviewBenchmark, width)
            ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
