#include "render/previewcopies.h"

#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <vector>

// Text drawn again and again at the same place darkens its antialiased edges
// with every output: after n outputs a pixel of coverage a is covered
// 1 − (1 − a)ⁿ. So the copies are summed as logarithms of what each leaves
// through, − n · ln(1 − a), shifted by the runs across and then down (the
// copies are every x with every y), and the letters are laid on the canvas
// once with the coverage that results.

namespace {

// − ln(1 − a) for the 256 coverages; full coverage lets nothing through.
const std::array<float, 256>& opacityTable()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int a = 0; a < 255; ++a)
            t[a] = float(-std::log1p(-a / 255.0));
        t[255] = 64.0f;
        return t;
    }();
    return table;
}

void drawEachOnce(Canvas& canvas, const QString& text, const PreviewRuns& xs, const PreviewRuns& ys)
{
    for (const PreviewRun& y : ys)
        for (const PreviewRun& x : xs)
            canvas.textOut(x.coordinate, y.coordinate, text);
}

} // namespace

void DrawTextCopies(Canvas& canvas, const QString& text, const PreviewRuns& xs, const PreviewRuns& ys)
{
    if (xs.isEmpty() || ys.isEmpty() || text.isEmpty())
        return;
    QPainter* target = canvas.painter();
    // Without a plain pixel grid to lay the letters on, each place is drawn once.
    if (!target || target->worldTransform().type() > QTransform::TxTranslate) {
        drawEachOnce(canvas, text, xs, ys);
        return;
    }

    // The letters' coverage, once, with room for overhangs, in the target's
    // own device pixels so that a high-density preview keeps its sharp edges.
    const qreal ratio = target->device() ? target->device()->devicePixelRatio() : 1.0;
    const auto device = [ratio](int logical) { return int(std::lround(logical * ratio)); };
    const int margin = std::max(4, canvas.textHeight(text));
    const int width = device(canvas.textWidth(text) + 2 * margin);
    const int height = device(canvas.textHeight(text) + 2 * margin);
    QImage mask(width, height, QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(ratio);
    mask.fill(Qt::transparent);
    const ColorValue color = canvas.font().color;
    {
        QPainter painter(&mask);
        painter.setRenderHints(target->renderHints());
        canvas.setPainter(&painter);
        canvas.setFontColor(0x00FFFFFF);
        canvas.textOut(margin, margin, text);
        canvas.setPainter(target);
        canvas.setFontColor(color);
    }

    const int x0 = xs.first().coordinate;
    const int y0 = ys.first().coordinate;
    const int outWidth = width + device(xs.last().coordinate - x0);
    const int outHeight = height + device(ys.last().coordinate - y0);
    const std::array<float, 256>& opacity = opacityTable();

    // Across: every row of the letters at each x of the runs.
    std::vector<float> across(size_t(outWidth) * height, 0.0f);
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        float* out = across.data() + size_t(y) * outWidth;
        for (const PreviewRun& run : xs) {
            const int dx = device(run.coordinate - x0);
            for (int x = 0; x < width; ++x) {
                const int a = qAlpha(line[x]);
                if (a)
                    out[dx + x] += float(run.copies) * opacity[a];
            }
        }
    }
    // Down: those rows at each y of the runs.
    std::vector<float> total(size_t(outWidth) * outHeight, 0.0f);
    for (const PreviewRun& run : ys) {
        const int dy = device(run.coordinate - y0);
        for (int y = 0; y < height; ++y) {
            const float* in = across.data() + size_t(y) * outWidth;
            float* out = total.data() + size_t(dy + y) * outWidth;
            for (int x = 0; x < outWidth; ++x)
                out[x] += float(run.copies) * in[x];
        }
    }

    const QColor c = toQColor(color);
    QImage letters(outWidth, outHeight, QImage::Format_ARGB32_Premultiplied);
    letters.setDevicePixelRatio(ratio);
    for (int y = 0; y < outHeight; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(letters.scanLine(y));
        const float* in = total.data() + size_t(y) * outWidth;
        for (int x = 0; x < outWidth; ++x) {
            const double covered = 1.0 - std::exp(-double(in[x]));
            const int a = int(std::lround(covered * 255));
            line[x] = qRgba(c.red() * a / 255, c.green() * a / 255, c.blue() * a / 255, a);
        }
    }
    target->drawImage(QPoint(x0 - margin, y0 - margin), letters);
}
