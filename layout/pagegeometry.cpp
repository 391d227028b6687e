/*
 * Turns the printer's resolution, sheet and printable area, together with the print range
 * settings, into the rectangle to print in and the scale of the preview. ReadPageMetrics gathers
 * the printer's answers and replaces unusable ones; ComputePrintArea works with margins from the
 * sheet's edges, then shifts to printer coordinates; the two limit functions fit the millimetre
 * boxes to the paper. The mapping functions at the end rely on what ComputePrintArea last stored
 * in the document, so it has to run before them.
 */
#include "layout/pagegeometry.h"

#include "model/document.h"
#include "model/documentview.h"
#include "model/rounding.h"
#include "platform/printer.h"

#include <algorithm>
#include <optional>

namespace {

int capOrZero(const Printer& printer, DeviceCap cap)
{
    return printer.deviceCaps(cap).value_or(0);
}

// Millimetres to printer pixels. Kept wide: a box may hold any number the
// user typed before its range is known.
qint64 mmToPixels(int mm, int dpi)
{
    return roundHalfEven64(double(mm) * MillimetresToInches * double(dpi));
}

int pixelsToMmRounded(qint64 px, int dpi)
{
    return roundHalfEven(double(px) / double(dpi) * MillimetresPerInch);
}

// Truncates so that a maximum in whole millimetres stays within the pixels: 4760 pixels at 600 dpi
// are 201.5 mm and give 201, where rounding would give 202 mm, or 4772 pixels.
int pixelsToMmTruncated(qint64 px, int dpi)
{
    return truncToInt(double(px) / double(dpi) * MillimetresPerInch);
}

// Reads a box again from its text: no integer gives the fallback, then the
// value is held in the box's range (where it has one) and written back.
void normaliseBox(SpinEdit& box, bool fallBackToMaximum)
{
    const int v = box.number().value_or(fallBackToMaximum ? box.maxValue : box.minValue);
    box.text = QString::number(box.clamp(v));
}

int clampToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

PrinterDpi PrinterResolution(const Document& doc)
{
    PrinterDpi dpi;
    dpi.y = capOrZero(doc.printer(), DeviceCap::LogPixelsY);
    dpi.x = capOrZero(doc.printer(), DeviceCap::LogPixelsX);
    if (dpi.x < 1)
        dpi.x = dpi.y;
    // The conversions to millimetres divide by these values, so a 0 from a failed query must not
    // get out. A usable horizontal value is replaced here too.
    if (dpi.y < 1) {
        dpi.x = doc.view().screenDpi();
        dpi.y = dpi.x;
    }
    return dpi;
}

int PrinterDpiY(const Document& doc)
{
    const int y = capOrZero(doc.printer(), DeviceCap::LogPixelsY);
    return y < 1 ? doc.view().screenDpi() : y;
}

PhysicalPage ReadPhysicalPage(const Printer& printer)
{
    const std::optional<int> offsetX = printer.deviceCaps(DeviceCap::PhysicalOffsetX);
    const std::optional<int> offsetY = printer.deviceCaps(DeviceCap::PhysicalOffsetY);
    const std::optional<int> width = printer.deviceCaps(DeviceCap::PhysicalWidth);
    const std::optional<int> height = printer.deviceCaps(DeviceCap::PhysicalHeight);
    if (offsetX && offsetY && width && height)
        return {*offsetX, *offsetY, *width, *height};
    // The driver could not say: the sheet is taken to be the printable area.
    return {0, 0, printer.pageWidth(), printer.pageHeight()};
}

PageMetrics ReadPageMetrics(const Document& doc)
{
    const Printer& printer = doc.printer();
    PageMetrics m;
    const PrinterDpi dpi = PrinterResolution(doc);
    m.DpiX = dpi.x;
    m.DpiY = dpi.y;
    m.PageWidth = printer.pageWidth();
    m.PageHeight = printer.pageHeight();

    const PhysicalPage sheet = ReadPhysicalPage(printer);
    m.PhysOffsetX = sheet.offsetX;
    m.PhysOffsetY = sheet.offsetY;
    m.PhysWidth = sheet.width;
    m.PhysHeight = sheet.height;

    // The last pixel is one below the width, 4759 for 4760. An axis without room sets both to 1,
    // which keeps the sheet size derived from them above zero.
    m.LastX = m.PageWidth - 1;
    m.LastY = m.PageHeight - 1;
    if (m.LastX <= 0) {
        m.LastX = 1;
        m.LastY = 1;
    }
    if (m.LastY <= 0) {
        m.LastX = 1;
        m.LastY = 1;
    }

    if (m.PhysWidth < 1 || m.PhysHeight < 1) {
        m.PhysWidth = m.LastX;
        m.PhysHeight = m.LastY;
        m.PhysOffsetX = 0;
        m.PhysOffsetY = 0;
    }
    if (m.PhysOffsetX < 0 || m.PhysOffsetY < 0) {
        m.PhysOffsetX = 0;
        m.PhysOffsetY = 0;
        m.PhysWidth = m.LastX;
        m.PhysHeight = m.LastY;
    }
    return m;
}

int PreviewSideInPanel(int panelWidth)
{
    // The panel leaves a border around the box.
    return std::max(panelWidth - 20, 1);
}

void ComputePrintArea(Document& doc)
{
    ComputePrintArea(doc, PreviewSideInPanel(doc.view().previewPanelWidth()));
}

void ComputePrintArea(Document& doc, int previewSide)
{
    DocumentSettings& s = doc.settings;
    const PageMetrics m = ReadPageMetrics(doc);
    doc.pageMetrics = m;

    // Margins measured inward from each edge of the sheet.
    qint64 L = m.PhysOffsetX;
    qint64 T = m.PhysOffsetY;
    // What stays unprintable at the right: a sheet 4960 wide with offset 100 and LastX 4759 gives
    // 101.
    const qint64 rightStrip = qint64(m.PhysWidth) - m.PhysOffsetX - m.LastX;
    const qint64 bottomStrip = qint64(m.PhysHeight) - m.PhysOffsetY - m.LastY;
    qint64 R = rightStrip;
    qint64 B = bottomStrip;

    // An unreadable margin becomes the smallest one, an unreadable size the largest. The ranges
    // are those the boxes hold on entry, as the limits are refreshed only at the end.
    normaliseBox(s.haniX, false);
    normaliseBox(s.haniX2, false);
    normaliseBox(s.haniY, false);
    normaliseBox(s.haniY2, false);
    normaliseBox(s.haniw, true);
    normaliseBox(s.haniH, true);

    qint64 w = 0;
    qint64 h = 0;
    switch (s.hani) {
    case 0:
        // Opposite margins both take the larger value, which centres the area on the sheet: 100
        // and 101 become 101 and 101.
        L = R = std::max(L, R);
        T = B = std::max(T, B);
        break;
    case 2:
        L = mmToPixels(s.haniX.value(), m.DpiX);
        T = mmToPixels(s.haniY.value(), m.DpiY);
        R = mmToPixels(s.haniX2.value(), m.DpiX);
        B = mmToPixels(s.haniY2.value(), m.DpiY);
        break;
    case 3:
        w = mmToPixels(s.haniw.value(), m.DpiX);
        h = mmToPixels(s.haniH.value(), m.DpiY);
        if (s.haniC) {
            L = R = roundHalfEven64(double(qint64(m.PhysWidth) - w) * 0.5);
            T = B = roundHalfEven64(double(qint64(m.PhysHeight) - h) * 0.5);
            const bool outAcross = m.PhysOffsetX > L || rightStrip > R;
            const bool outDown = T < m.PhysOffsetY || bottomStrip > B;
            if (outAcross || outDown) {
                // As a click on the box would; this computation still ends
                // with the centred area, cut at the printable edges below.
                s.haniC = false;
                // The flag is already cleared here, so UpdateSizeLimits below computes the
                // uncentred maxima.
                doc.view().haniCSwitchedOff();
            }
        } else {
            L = m.PhysOffsetX;
            T = m.PhysOffsetY;
            R = qint64(m.PhysWidth) - m.PhysOffsetX - w;
            B = qint64(m.PhysHeight) - m.PhysOffsetY - h;
        }
        break;
    default: // 1, 4 and anything else: the whole printable area
        break;
    }

    L = std::max<qint64>(L, m.PhysOffsetX);
    T = std::max<qint64>(T, m.PhysOffsetY);
    R = std::max(R, rightStrip);
    B = std::max(B, bottomStrip);

    // From here on the origin is the corner of the printable area, no longer the sheet's.
    qint64 left = L - m.PhysOffsetX;
    qint64 top = T - m.PhysOffsetY;
    qint64 right = qint64(m.PhysWidth) - m.PhysOffsetX - R;
    qint64 bottom = qint64(m.PhysHeight) - m.PhysOffsetY - B;

    // At 600 dpi 50 mm are 1181 pixels. Centred on a sheet 4960 wide with offset 100, the margin
    // 1889.5 rounds to 1890 and the edges are 1790 and 2970, one short, so right moves to 2971.
    if (s.hani == 3) {
        // Restores the exact size after the halves were rounded.
        if (w != right - left)
            right = left + w;
        if (h != bottom - top)
            bottom = top + h;
    }

    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    // Restoring the size can push an edge past the printable end, and a margin wider than the
    // sheet makes it negative; both cases end at the last pixel.
    if (right > m.LastX || right < 0)
        right = m.LastX;
    if (bottom > m.LastY || bottom < 0)
        bottom = m.LastY;
    // Overlapping margins give way to the whole printable length: 150 mm left and 100 mm right on
    // a 4960 sheet with offset 100 at 600 dpi give edges 3443 and 2498, so 0 to LastX is used.
    if (left > right) {
        left = 0;
        right = m.LastX;
    }
    if (top > bottom) {
        top = 0;
        bottom = m.LastY;
    }
    doc.printArea = {clampToInt(left), clampToInt(top), clampToInt(right), clampToInt(bottom)};

    const int a = std::max(previewSide, 1);
    // The longer side fills the box and one ratio serves both axes. The added 0.9 keeps the other
    // side from rounding below its scaled length: 4960 by 7016 in 500 pixels gives 353.5 + 0.9, so
    // 354.
    if (m.PhysWidth < m.PhysHeight) {
        doc.PreviewRatio = double(a) / double(m.PhysHeight);
        doc.setPreviewSize(roundHalfEven(doc.PreviewRatio * m.PhysWidth + 0.9), a);
    } else {
        doc.PreviewRatio = double(a) / double(m.PhysWidth);
        doc.setPreviewSize(a, roundHalfEven(doc.PreviewRatio * m.PhysHeight + 0.9));
    }

    UpdateMarginLimits(doc);
    UpdateSizeLimits(doc);
}

// Reads the printer afresh, so it does not depend on doc.pageMetrics. With offset 100, 4760
// printable pixels and 600 dpi, haniX runs from 4 mm, the offset, to 206 mm, the far printable
// edge.
void UpdateMarginLimits(Document& doc)
{
    DocumentSettings& s = doc.settings;
    const PageMetrics m = ReadPageMetrics(doc);

    struct Limits
    {
        SpinEdit* box;
        const char* label;
        int minimum;
        int maximum;
    };
    const Limits limits[] = {
        {&s.haniX, "LhaniX", pixelsToMmRounded(m.PhysOffsetX, m.DpiX),
         pixelsToMmRounded(qint64(m.PhysOffsetX) + m.PageWidth, m.DpiX)},
        {&s.haniY, "LhaniY", pixelsToMmRounded(m.PhysOffsetY, m.DpiY),
         pixelsToMmRounded(qint64(m.PhysOffsetY) + m.PageHeight, m.DpiY)},
        {&s.haniX2, "LhaniX2", pixelsToMmRounded(qint64(m.PhysWidth) - m.PageWidth - m.PhysOffsetX, m.DpiX),
         pixelsToMmRounded(m.PageWidth, m.DpiX)},
        {&s.haniY2, "LhaniY2", pixelsToMmRounded(qint64(m.PhysHeight) - m.PageHeight - m.PhysOffsetY, m.DpiY),
         pixelsToMmRounded(m.PageHeight, m.DpiY)},
    };

    for (const Limits& l : limits)
        doc.setLabel(QLatin1String(l.label), QStringLiteral("%1-%2").arg(l.minimum).arg(l.maximum));
    for (const Limits& l : limits) {
        l.box->minValue = l.minimum;
        l.box->maxValue = l.maximum;
        // The box reads a text that is no integer as its minimum. A value
        // outside the new range goes to the minimum, from either side.
        const int v = l.box->number().value_or(l.minimum);
        if (v < l.minimum || v > l.maximum)
            l.box->text = QString::number(l.minimum);
    }
    doc.view().printRangeLimitsChanged();
}

void UpdateSizeLimits(Document& doc)
{
    DocumentSettings& s = doc.settings;
    const PageMetrics m = ReadPageMetrics(doc);

    int maxWidth = 0;
    int maxHeight = 0;
    // Centring needs equal strips on both sides, so the larger one counts twice. With strips of
    // 100 and 200 on a 4960 sheet at 600 dpi, 4560 pixels remain and the maximum is 193 mm;
    // uncentred, 4660 pixels give 197.
    if (s.haniC) {
        const qint64 sx = std::max<qint64>(m.PhysOffsetX, qint64(m.PhysWidth) - m.PhysOffsetX - m.PageWidth);
        const qint64 sy
            = std::max<qint64>(m.PhysOffsetY, qint64(m.PhysHeight) - m.PhysOffsetY - m.PageHeight);
        maxWidth = pixelsToMmTruncated(m.PhysWidth - 2 * sx, m.DpiX);
        maxHeight = pixelsToMmTruncated(m.PhysHeight - 2 * sy, m.DpiY);
    } else {
        maxWidth = pixelsToMmTruncated(m.PageWidth, m.DpiX);
        maxHeight = pixelsToMmTruncated(m.PageHeight, m.DpiY);
    }

    // Unreadable text counts as 0, and a size of 0 or less becomes the maximum, as does one too
    // large.
    for (auto [box, maximum] : {std::pair{&s.haniw, maxWidth}, std::pair{&s.haniH, maxHeight}}) {
        box->minValue = 0;
        box->maxValue = maximum;
        const int v = box->number().value_or(0);
        if (v > maximum || v <= 0)
            box->text = QString::number(maximum);
    }
    doc.setLabel(QStringLiteral("LhaniW"), QStringLiteral("0-%1").arg(maxWidth));
    doc.setLabel(QStringLiteral("LhaniH"), QStringLiteral("0-%1").arg(maxHeight));
    doc.view().printRangeLimitsChanged();
}

int ToPreview(const Document& doc, double v)
{
    return std::max(0, truncToInt(doc.PreviewRatio * v));
}

// Adds the offset because the preview shows the whole sheet while x counts from the printable
// corner: at ratio 0.07 with offset 100, 1199 becomes 90.93 and so 90.
int ToPreviewX(const Document& doc, double x)
{
    return std::max(0, truncToInt(doc.PreviewRatio * (x + doc.pageMetrics.PhysOffsetX)));
}

int ToPreviewY(const Document& doc, double y)
{
    return std::max(0, truncToInt(doc.PreviewRatio * (y + doc.pageMetrics.PhysOffsetY)));
}

// With ratio 0.07 and offset 100, a text starting at -350 lands on -17, where ToPreviewX would
// stop at 0.
int PreviewTextX(const Document& doc, double x)
{
    return truncToInt(doc.PreviewRatio * (x + doc.pageMetrics.PhysOffsetX));
}

int PreviewTextY(const Document& doc, double y)
{
    return truncToInt(doc.PreviewRatio * (y + doc.pageMetrics.PhysOffsetY));
}
