#include "app/previewimage.h"

#include "app/headlessview.h"
#include "layout/pagegeometry.h"
#include "model/document.h"
#include "platform/largeimage.h"

#include <QImage>
#include <cmath>

namespace {

// The panel leaves a border of this much around the preview box.
constexpr int PanelBorder = 20;

int boxWidthFor(Document& doc, HeadlessView& view, int panelWidth)
{
    view.setPanelWidth(panelWidth);
    ComputePrintArea(doc);
    return view.previewSize().width();
}

} // namespace

bool FitPreviewPanel(Document& doc, HeadlessView& view, int width)
{
    const PageMetrics m = ReadPageMetrics(doc);
    if (m.PhysWidth >= m.PhysHeight || m.PhysWidth < 1 || m.PhysHeight < 1)
        return boxWidthFor(doc, view, width + PanelBorder) == width;

    // A portrait box is a high and Round(a × PhysWidth / PhysHeight + 0.9)
    // wide, which grows by less than a pixel with each pixel of a: start from
    // the estimate and step towards the width.
    int side = std::max(1, int(std::lround((width - 0.9) * m.PhysHeight / m.PhysWidth)));
    int got = boxWidthFor(doc, view, side + PanelBorder);
    const int step = got < width ? 1 : -1;
    while (got != width) {
        const int next = side + step;
        if (next < 1)
            break;
        const int nextWidth = boxWidthFor(doc, view, next + PanelBorder);
        if ((step > 0 && nextWidth > width) || (step < 0 && nextWidth < width))
            break;
        side = next;
        got = nextWidth;
    }
    if (got != width)
        boxWidthFor(doc, view, side + PanelBorder);
    return got == width;
}

QImage PreviewImageOfWidth(const Document& doc, int width)
{
    const QImage& image = doc.previewImage;
    if (image.isNull() || image.width() == width)
        return image;
    const int height = std::max(1, int(std::lround(double(width) * image.height() / image.width())));
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage PictureForPng(const QImage& image)
{
    if (image.format() != QImage::Format_RGB32)
        return image;
    // One pass: the grey level of a grey pixel is any of its channels.
    QImage grey = LargeImage(image.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        return image;
    grey.setDotsPerMeterX(image.dotsPerMeterX());
    grey.setDotsPerMeterY(image.dotsPerMeterY());
    grey.setDevicePixelRatio(image.devicePixelRatio());
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* __restrict line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* __restrict out = grey.scanLine(y);
        // A row at a time, without a branch per pixel: the compiler makes
        // vector code of it.
        uint colored = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x];
            colored |= ((p >> 16) ^ (p >> 8)) & 0xFF;
            colored |= ((p >> 8) ^ p) & 0xFF;
            out[x] = uchar(p);
        }
        if (colored)
            return image;
    }
    return grey;
}
