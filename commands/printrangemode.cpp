/*
 * Applies the chosen print range mode: it switches the matching controls on, refreshes the two
 * point labels in point mode and redraws the preview. The millimetre label comes from measuring
 * text on the printer canvas and converting by the vertical resolution.
 */
#include "commands/printrangemode.h"

#include "layout/linefitting.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documentview.h"
#include "platform/canvas.h"
#include "platform/printer.h"
#include "render/preview.h"

namespace {

enum PrintRangeMode
{
    Margins = 2,
    Size = 3,
    Point = 4,
};

} // namespace

int TextHeightMm(Document& doc, const QString& text, int points)
{
    // At least 1, so that a printer reporting no resolution does not cause a division by zero.
    const int dpi = qMax(1, doc.printer().deviceCaps(DeviceCap::LogPixelsY).value_or(0));
    Canvas& canvas = doc.printer().canvas();
    canvas.setFontSize(points);
    const int height = canvas.textHeight(text);
    // The fraction is cut off: 100 pixels at 600 dpi are 4.23 mm and give 4.
    return static_cast<int>(height / static_cast<double>(dpi) * 25.4);
}

void ApplyPrintRangeMode(Document& doc)
{
    const int mode = doc.settings.hani;
    DocumentView& view = doc.view();
    view.printRangeControlsEnabled(mode == Margins, mode == Size, mode == Point);
    if (mode == Margins || mode == Size)
        view.focusNextControl();
    if (mode == Point) {
        // The font is applied first because both labels are measured with it.
        ApplyDocumentFont(doc);
        const int reference = FitLineSize(doc, QStringLiteral("a"), 100);
        doc.setLabel(QStringLiteral("Lpoint"), QStringLiteral("参考＝ %1 p").arg(reference));
        doc.setLabel(QStringLiteral("LpointH"),
                     QStringLiteral("%1 mm").arg(TextHeightMm(doc, QStringLiteral("a"), reference)));
        view.focusNextControl();
    }
    RenderPreview(doc);
}
