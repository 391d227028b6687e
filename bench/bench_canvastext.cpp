#include "platform/canvas.h"
#include "platform/fontlist.h"
#include "platform/pdfprinter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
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
        for (DeviceCap cap :
             {DeviceCap::LogPixelsX, DeviceCap::LogPixelsY, DeviceCap::PhysicalOffsetX,
              DeviceCap::PhysicalOffsetY, DeviceCap::PhysicalWidth, DeviceCap::PhysicalHeight})
            benchmark::DoNotOptimize(printer.deviceCaps(cap));
        benchmark::DoNotOptimize(printer.pageWidth());
        benchmark::DoNotOptimize(printer.pageHeight());
    }
}
BENCHMARK(ReadPdfPrinterMetrics);

// Outline lettering on the printer draws one line (w + 1)² times at offsets
// of a pixel; the preview's mask and the test printer draw on images.

namespace {

const QString signText = QStringLiteral("本日休業 Closed today");

void drawRepeatedly(benchmark::State& state, QPainter& painter, FontStyles style)
{
    Canvas canvas(600, 600);
    canvas.setPainter(&painter);
    canvas.setFont({QStringLiteral("ＭＳ ゴシック"), style, 0, -int(state.range(0))});
    int i = 0;
    for (auto _ : state) {
        canvas.textOut(i % 20, i / 20 % 20, signText);
        ++i;
    }
}

void drawOnImage(benchmark::State& state, FontStyles style)
{
    QImage image(2400, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawRepeatedly(state, painter, style);
}

} // namespace

static void TextOutOnImage(benchmark::State& state)
{
    drawOnImage(state, {});
}
BENCHMARK(TextOutOnImage)->Arg(40)->Arg(200);

static void TextOutBoldOnImage(benchmark::State& state)
{
    drawOnImage(state, FontStyle::Bold);
}
BENCHMARK(TextOutBoldOnImage)->Arg(40)->Arg(200);

static void TextOutOnPdf(benchmark::State& state)
{
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setResolution(600);
    QPainter painter(&writer);
    drawRepeatedly(state, painter, {});
    painter.end();
}
BENCHMARK(TextOutOnPdf)->Arg(200)->Arg(2000);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
