/*
 * Times text measuring on a canvas and the metric queries of the PDF printer with Google
 * Benchmark. Each function prepares its canvas or printer before the loop, so only the queries are
 * timed. The functions are registered before main starts; main then creates the application object
 * and runs them.
 */
#include "platform/canvas.h"
#include "platform/fontlist.h"
#include "platform/pdfprinter.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// What every repaint asks of the printer's surface: the page metrics, and
// the width and height of each line at 100 points and at a cell height.

static void MeasureLineAt100Points(benchmark::State& state)
{
    Canvas canvas(600, 600);
    canvas.setFont({QStringLiteral("ＭＳ ゴシック"), {}, 0, -1});
    canvas.setFontSize(100);
    const QString line = QStringLiteral("本日休業 Closed today");
    for (auto _ : state) {
        // Keeps the result in use, so the compiler cannot drop the call. The line is the same in
        // each pass, so the figure is that of a repeated text.
        benchmark::DoNotOptimize(canvas.textWidth(line));
        benchmark::DoNotOptimize(canvas.textHeight(line));
    }
}
BENCHMARK(MeasureLineAt100Points);

static void MeasureLineAtCellHeight(benchmark::State& state)
{
    Canvas canvas(96, 96);
    canvas.setFont({QStringLiteral("IPAPMincho"), {}, 0, 37});
    const QString line = QStringLiteral("本日休業 Closed today");
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.textWidth(line));
}
BENCHMARK(MeasureLineAtCellHeight);

static void ReadPdfPrinterMetrics(benchmark::State& state)
{
    PdfPrinter printer;
    for (auto _ : state) {
        // One pass is eight queries, these six and the two page sizes, and the reported time
        // covers them together.
        for (DeviceCap cap :
             {DeviceCap::LogPixelsX, DeviceCap::LogPixelsY, DeviceCap::PhysicalOffsetX,
              DeviceCap::PhysicalOffsetY, DeviceCap::PhysicalWidth, DeviceCap::PhysicalHeight})
            benchmark::DoNotOptimize(printer.deviceCaps(cap));
        benchmark::DoNotOptimize(printer.pageWidth());
        benchmark::DoNotOptimize(printer.pageHeight());
    }
}
BENCHMARK(ReadPdfPrinterMetrics);

int main(int argc, char** argv)
{
    // Has to be set before the application object, which picks its platform while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    // Takes the benchmark library's own flags out of the arguments.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
