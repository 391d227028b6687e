#include "app/previewimage.h"

#include "app/headlessview.h"
#include "layout/pagegeometry.h"
#include "model/document.h"
#include "platform/largeimage.h"
#include "platform/pngwriter.h"
#include "render/preview.h"

#include <QBuffer>
#include <QImage>
#include <cmath>

namespace {

// The panel leaves a border of this much around the preview box.
constexpr int PanelBorder = 20;

// Boxes of more pixels than this are drawn in bands of BandRows rows: the
// kernel clears each fresh page of a picture before it is drawn on, and for
// a sheet thousands of pixels wide that took a quarter of the export. The
// band is a multiple of the eight-pixel period of the brush patterns.
constexpr qint64 LargestWholeBox = 4'000'000;
constexpr int BandRows = 256;

// The box drawn in bands into a PNG file in memory: in grey levels while
// every band is grey, in RGB from the top again once one is not.
bool writeBands(Document& doc, QByteArray& file)
{
    PreviewBands bands(doc);
    const QSize size = PreviewDeviceSize(doc);
    QImage band = LargeImage(QSize(size.width(), std::min(BandRows, size.height())), QImage::Format_RGB32);
    if (band.isNull())
        return false;
    for (const PngRowWriter::Pixels pixels : {PngRowWriter::Pixels::GreyOfRgb32, PngRowWriter::Pixels::Rgb}) {
        file.clear();
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        PngRowWriter writer(buffer, size, pixels, band.dotsPerMeterX(), band.dotsPerMeterY());
        for (int top = 0; top < size.height() && !writer.coloured(); top += band.height()) {
            const int rows = std::min(band.height(), size.height() - top);
            bands.draw(band, top);
            if (!writer.writeRows(band, rows) && !writer.coloured())
                return false;
        }
        if (!writer.coloured())
            return writer.finish();
    }
    return false;
}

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

bool WritePreviewPng(Document& doc, HeadlessView& view, int width, QIODevice& device)
{
    // Laid out as the drawing would lay it out, without drawing.
    view.setDrawsPreview(false);
    RenderPreview(doc);
    const QSize box = PreviewDeviceSize(doc);
    if (box.width() != width || qint64(box.width()) * box.height() <= LargestWholeBox) {
        // The one drawing of the sheet: every repaint before only laid it out.
        view.setDrawsPreview(true);
        RenderPreview(doc);
        const QImage image = PreviewImageOfWidth(doc, width);
        return !image.isNull() && WritePng(image, device);
    }
    QByteArray file;
    return writeBands(doc, file) && device.write(file) == file.size();
}
