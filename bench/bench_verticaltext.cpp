/*
 * Two benchmarks share drawRepeatedly, which sets up one image, painter and canvas and then times
 * only textOut, so they differ in the face name alone. The third measures widths without a
 * painter, on a text that changes every turn. main needs the Qt application in place before fonts
 * are used.
 */
#include "platform/canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

// Outline lettering draws the same line hundreds of times at small offsets;
// these compare that with the plain face, and show what setting a new text costs.

namespace {

void drawRepeatedly(benchmark::State& state, const QString& face)
{
    QImage image(1200, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Canvas canvas(600, 600);
    canvas.setPainter(&painter);
    canvas.setFont(CanvasFont{face, {}, 0, -int(state.range(0))});
    const QString text = QStringLiteral("「本日休業」です。ABC");
    int i = 0;
    for (auto _ : state) {
        // x runs from 0 to 19 and y grows by one after every 20 draws, wrapping after 400: turn 45
        // draws at (5, 2).
        canvas.textOut(i % 20, i / 20 % 20, text);
        ++i;
    }
}

void BM_TextOutVertical(benchmark::State& state)
{
    drawRepeatedly(state, QStringLiteral("@IPAGothic"));
}
void BM_TextOutPlain(benchmark::State& state)
{
    drawRepeatedly(state, QStringLiteral("IPAGothic"));
}

void BM_TextWidthOfNewTexts(benchmark::State& state)
{
    Canvas canvas(600, 600);
    canvas.setFont(CanvasFont{QStringLiteral("@IPAGothic"), {}, 0, -833});
    int i = 0;
    // The counter makes every string new, so a result kept for an earlier text cannot serve.
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.textWidth(QStringLiteral("営業中（%1）").arg(i++)));
}

} // namespace

BENCHMARK(BM_TextOutVertical)->Arg(24)->Arg(60)->Arg(200);
BENCHMARK(BM_TextOutPlain)->Arg(24)->Arg(60)->Arg(200);
BENCHMARK(BM_TextWidthOfNewTexts);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
