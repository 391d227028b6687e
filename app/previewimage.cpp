#include "app/previewimage.h"

#include "app/headlessview.h"
#include "layout/pagegeometry.h"
#include "model/document.h"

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
