#include "render/previewcopies.h"

#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A white preview image of 160 × 100 logical pixels at the given density.
QImage whiteImage(qreal ratio)
{
    QImage image(int(160 * ratio), int(100 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

Canvas letterCanvas()
{
    Canvas canvas(96, 96);
    canvas.setFont({QStringLiteral("IPAGothic"), {}, 0x000000FF, 40});
    return canvas;
}

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

// The copies drawn together look as the copies drawn one by one, also on a
// preview of two device pixels per preview pixel.
TEST(DrawTextCopies, LooksLikeEveryCopyDrawn)
{
    const PreviewRuns xs{{10, 3}, {11, 1}, {13, 2}};
    const PreviewRuns ys{{20, 1}, {22, 2}};
    const QString text = QStringLiteral("本a");
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage together = whiteImage(ratio);
        {
            QPainter painter(&together);
            Canvas canvas = letterCanvas();
            canvas.setPainter(&painter);
            DrawTextCopies(canvas, text, xs, ys);
            canvas.setPainter(nullptr);
        }
        QImage oneByOne = whiteImage(ratio);
        {
            QPainter painter(&oneByOne);
            Canvas canvas = letterCanvas();
            canvas.setPainter(&painter);
            for (const PreviewRun& y : ys)
                for (const PreviewRun& x : xs)
                    for (int n = 0; n < x.copies * y.copies; ++n)
                        canvas.textOut(x.coordinate, y.coordinate, text);
            canvas.setPainter(nullptr);
        }
        ASSERT_NE(together, whiteImage(ratio));
        EXPECT_LE(largestDifference(together, oneByOne), 24);
    }
}
