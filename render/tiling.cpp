/*
 * Spreads one large sheet over several pages that are pasted together. PlanTiles turns the real
 * page's metrics and the tile settings into a plan: the part of each page that carries content,
 * the overlap, the number of pages, and the size and scale of the virtual sheet.
 * VirtualSheetPrinter shows that plan to the layout as if it were a printer, while drawing goes to
 * the real surface. PrintTiles paints the whole sheet once per page, shifted and clipped to that
 * page's part; PaintTiledSheet paints it once, scaled into an image.
 */
#include "render/tiling.h"

#include "layout/pagegeometry.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documenttext.h"
#include "model/rounding.h"
#include "platform/canvas.h"
#include "platform/papersizes.h"
#include "platform/printer.h"
#include "render/pagejob.h"
#include "render/sheetpainter.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Each sheet keeps this much of its printable area free for the marks.
constexpr double MarkMarginMm = 8.0;

// For example, 8 mm at 600 dpi is 188.98 and gives 189 pixels.
int mmToPixels(double mm, int dpi)
{
    return roundHalfEven(mm * MillimetresToInches * dpi);
}

// The virtual sheet as the layout asks for it: the real printer's
// resolution and unprintable strips on the large paper. Measuring and
// drawing stay on the real printer's surface.
class VirtualSheetPrinter : public Printer
{
public:
    // Keeps references only, so the real printer and the plan must outlive this object.
    VirtualSheetPrinter(Printer& real, const TilePlan& plan)
        : m_real(real)
        , m_plan(plan)
    { }

    QStringList printers() const override { return m_real.printers(); }
    int printerIndex() const override { return m_real.printerIndex(); }
    void setPrinterIndex(int /*index*/) override { }
    int defaultPrinterIndex() const override { return m_real.defaultPrinterIndex(); }

    std::optional<int> deviceCaps(DeviceCap cap) const override
    {
        switch (cap) {
        case DeviceCap::PhysicalOffsetX:
            return m_plan.virtualOffset.x();
        case DeviceCap::PhysicalOffsetY:
            return m_plan.virtualOffset.y();
        case DeviceCap::PhysicalWidth:
            return m_plan.virtualSheet.width();
        case DeviceCap::PhysicalHeight:
            return m_plan.virtualSheet.height();
        // The resolution stays the real one, because any shrinking is done by the painter's scale
        // and not by the layout.
        case DeviceCap::LogPixelsX:
        case DeviceCap::LogPixelsY:
            break;
        }
        return m_real.deviceCaps(cap);
    }
    int pageWidth() const override { return m_plan.virtualPage.width(); }
    int pageHeight() const override { return m_plan.virtualPage.height(); }
    QPageLayout::Orientation orientation() const override { return m_real.orientation(); }
    void setOrientation(QPageLayout::Orientation /*orientation*/) override { }
    int paperSize() const override { return CustomPaperCode; }
    bool setPaperSize(int /*code*/) override { return false; }
    int paperSource() const override { return m_real.paperSource(); }
    QStringList fonts() const override { return m_real.fonts(); }

    // Jobs go to the real printer.
    bool beginDoc(const QString& /*title*/) override { return false; }
    bool newPage() override { return false; }
    bool endDoc() override { return false; }
    void abort() override { }
    bool printing() const override { return m_real.printing(); }
    Canvas& canvas() override { return m_real.canvas(); }

private:
    Printer& m_real;
    const TilePlan& m_plan;
};

// Corner marks to cut along, and ticks where the neighbour's edge comes to
// lie (glue up to there), all in the margin around the content.
void paintMarks(QPainter& painter, const TilePlan& plan, int tile, int dpi)
{
    const QRect& c = plan.content;
    // At 600 dpi the gap is 35 pixels and the length 118, together 153, which fits the 189 pixel
    // margin. The lower limits keep the marks visible at very low resolutions.
    const int gap = std::max(1, mmToPixels(1.5, dpi));
    const int length = std::max(2, mmToPixels(MarkMarginMm - 3.0, dpi));
    painter.save();
    // The marks lie outside the content rectangle, so a clip still in force could cut them off.
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, std::max(1, mmToPixels(0.2, dpi))));
    // dx and dy point away from the content. Both strokes start a gap outside the corner, so no
    // ink touches the picture.
    const auto corner = [&](int x, int y, int dx, int dy) {
        painter.drawLine(x + dx * gap, y, x + dx * (gap + length), y);
        painter.drawLine(x, y + dy * gap, x, y + dy * (gap + length));
    };
    const int right = c.x() + c.width();
    const int bottom = c.y() + c.height();
    corner(c.x(), c.y(), -1, -1);
    corner(right, c.y(), 1, -1);
    corner(c.x(), bottom, -1, 1);
    corner(right, bottom, 1, 1);

    QPen dashed = painter.pen();
    dashed.setStyle(Qt::DashLine);
    painter.setPen(dashed);
    const int column = plan.columnOf(tile);
    const int row = plan.rowOf(tile);
    // The next column's content begins one overlap before this one's right edge. The last column
    // has no such neighbour and gets no tick; rows work the same way below.
    if (column + 1 < plan.columns) {
        const int x = right - plan.overlap.width();
        painter.drawLine(x, c.y() - gap, x, c.y() - gap - length);
        painter.drawLine(x, bottom + gap, x, bottom + gap + length);
    }
    if (row + 1 < plan.rows) {
        const int y = bottom - plan.overlap.height();
        painter.drawLine(c.x() - gap, y, c.x() - gap - length, y);
        painter.drawLine(right + gap, y, right + gap + length, y);
    }

    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(std::max(6, mmToPixels(3.0, dpi)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString label = QStringLiteral("%1 / %2 枚（%3 段目 %4 列目）")
                              .arg(tile)
                              .arg(plan.count())
                              .arg(row + 1)
                              .arg(column + 1);
    painter.drawText(
        QRect(c.x() + gap + length, c.y() - gap - length, c.width() - 2 * (gap + length), length),
        Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.restore();
}

} // namespace

// Each seam is counted once: three columns of 1000 pixels with an overlap of 100 make 3000 - 200 =
// 2800.
QSize TilePlan::poster() const
{
    return {columns * content.width() - (columns - 1) * overlap.width(),
            rows * content.height() - (rows - 1) * overlap.height()};
}

TilePlan PlanTiles(const PageMetrics& page, const TileSettings& tiles)
{
    TilePlan plan;
    const int dpiX = std::max(1, page.DpiX);
    const int dpiY = std::max(1, page.DpiY);
    // With at least 2 pixels here and the limits below, the content stays wider and higher than
    // the overlap, so the divisions by the step do not meet zero.
    const int pageWidth = std::max(2, page.PageWidth);
    const int pageHeight = std::max(2, page.PageHeight);
    // The marks' margin, but never more than a quarter of the printable area.
    const int marginX = std::min(mmToPixels(MarkMarginMm, dpiX), pageWidth / 4);
    const int marginY = std::min(mmToPixels(MarkMarginMm, dpiY), pageHeight / 4);
    plan.content = QRect(marginX, marginY, pageWidth - 2 * marginX, pageHeight - 2 * marginY);
    const int overlapMm = std::clamp(tiles.overlap, 0, TileSettings::MaximumOverlap);
    // Neighbours share at most half a sheet, so that every sheet adds to the poster.
    plan.overlap = QSize(std::min(mmToPixels(overlapMm, dpiX), plan.content.width() / 2),
                         std::min(mmToPixels(overlapMm, dpiY), plan.content.height() / 2));

    // The paper is taken to be at least as large as its printable area, even if the printer
    // reports less.
    const int sheetWidth = std::max(page.PhysWidth, pageWidth);
    const int sheetHeight = std::max(page.PhysHeight, pageHeight);
    plan.virtualOffset = QPoint(std::max(0, page.PhysOffsetX), std::max(0, page.PhysOffsetY));
    const QSize strips(std::max(0, sheetWidth - pageWidth), std::max(0, sheetHeight - pageHeight));

    const std::optional<QSizeF> paper = TilePaperSize(tiles.paper);
    if (paper && !tiles.byGrid()) {
        QSizeF mm = *paper;
        // The large paper is turned along with the printer's sheet when that lies on its side.
        if (sheetWidth > sheetHeight)
            mm.transpose();
        plan.virtualSheet = QSize(mmToPixels(mm.width(), dpiX), mmToPixels(mm.height(), dpiY));
        // As many sheets as the large paper needs at its true size.
        const QSize step = plan.step();
        // n sheets cover n steps plus one overlap, so the overlap comes off before dividing. With
        // a step of 900 and an overlap of 100, a width of 2500 gives 2400 / 900 = 2.67, rounded up
        // to 3 sheets covering 2800. The step depends on the content and overlap set above.
        plan.columns = std::max(
            1, int(std::ceil(double(plan.virtualSheet.width() - plan.overlap.width()) / step.width())));
        plan.rows = std::max(
            1, int(std::ceil(double(plan.virtualSheet.height() - plan.overlap.height()) / step.height())));
        plan.scale = 1.0;
    } else {
        plan.columns = std::clamp(tiles.columns, 1, TileSettings::MaximumSheets);
        plan.rows = std::clamp(tiles.rows, 1, TileSettings::MaximumSheets);
        plan.virtualSheet = QSize(plan.columns * sheetWidth, plan.rows * sheetHeight);
        // The margins and the shared strips take their share: the sheet is
        // scaled to what the pasted sheets hold.
        const QSize poster = plan.poster();
        // The smaller ratio fits both directions and keeps the proportions. A virtual width of
        // 10000 on a poster of 9000 gives 0.9 unless the height needs less.
        plan.scale = std::min(double(poster.width()) / plan.virtualSheet.width(),
                              double(poster.height()) / plan.virtualSheet.height());
    }
    // The large paper keeps unprintable strips as wide as those of a single real sheet.
    plan.virtualPage = plan.virtualSheet - strips;
    const QSize poster = plan.poster();
    // Centres the scaled sheet on the poster: 2500 on 2800 leaves 150 on each side.
    plan.sheetOrigin = QPointF((poster.width() - plan.scale * plan.virtualSheet.width()) / 2.0,
                               (poster.height() - plan.scale * plan.virtualSheet.height()) / 2.0);
    return plan;
}

QImage PaintTiledSheet(Document& doc, const TileSettings& tiles, int longSide)
{
    Printer& printer = doc.printer();
    const TilePlan plan = PlanTiles(ReadPageMetrics(doc), tiles);
    // A 4000 by 3000 sheet with a long side of 400 gives k = 0.1 and an image of 400 by 300. A
    // long side below 1 ends as a single white pixel.
    const double k = double(longSide) / std::max(plan.virtualSheet.width(), plan.virtualSheet.height());
    QImage image(std::max(1, int(plan.virtualSheet.width() * k)),
                 std::max(1, int(plan.virtualSheet.height() * k)), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Never during a job: the surface draws on its page then.
    if (printer.printing() || TextIsEmpty(doc.settings.Memo1) || longSide < 1)
        return image;
    VirtualSheetPrinter sheet(printer, plan);
    SignCopy copy(doc, sheet);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(k, k);
    // Set after the scale, so the offset counts in virtual pixels. It moves the origin from the
    // paper's corner to that of its printable area.
    painter.translate(plan.virtualOffset);
    Canvas& canvas = printer.canvas();
    canvas.setPainter(&painter);
    SheetSteps noSteps;
    copy.paintPage(doc.settings.Memo1, printer, noSteps);
    // The painter is local to this function, so the shared surface must let go of it before the
    // return.
    canvas.setPainter(nullptr);
    // The copy left its font on the shared surface.
    ApplyDocumentFont(doc);
    return image;
}

QString TileJobTitle(const Document& doc)
{
    return PrintJobTitle(doc) + QStringLiteral(" (分割)");
}

PrintResult PrintTiles(Document& doc, const TileSettings& tiles, PrintProgress& progress)
{
    if (doc.printer().printing())
        return PrintResult::Busy;
    if (TextIsEmpty(doc.settings.Memo1)) {
        doc.dialogs().message(Dialogs::Kind::Warning, QStringLiteral("テキストがありません！"),
                              int(Dialogs::Button::Yes));
        return PrintResult::NoText;
    }
    Printer& printer = doc.printer();
    const TilePlan plan = PlanTiles(ReadPageMetrics(doc), tiles);
    VirtualSheetPrinter sheet(printer, plan);
    SignCopy copy(doc, sheet);
    // Copied once, so that each page paints the same text even if Memo1 changes during the job.
    const QStringList lines = doc.settings.Memo1;
    const PrinterDpi dpi = PrinterResolution(doc);

    return PrintPages(doc, progress, TileJobTitle(doc), plan.count(), [&](int tile, SheetSteps& steps) {
        // Without a painter there is nothing to shift or clip, so the page is painted
        // untransformed and without marks.
        QPainter* painter = printer.canvas().painter();
        if (!painter)
            return copy.paintPage(lines, printer, steps);
        // The poster pixel that belongs at the top left of this page's content. With a step of
        // 900, the second column starts at 900.
        const QPoint start(plan.columnOf(tile) * plan.step().width(),
                           plan.rowOf(tile) * plan.step().height());
        painter->save();
        // The clip is in page pixels and so has to be set before the painter is moved and scaled.
        painter->setClipRect(plan.content, Qt::IntersectClip);
        // A point passes through these calls from last to first: virtual offset, scale, then the
        // place on the poster relative to this page, in printer pixels.
        painter->translate(QPointF(plan.content.topLeft() - start) + plan.sheetOrigin);
        painter->scale(plan.scale, plan.scale);
        painter->translate(plan.virtualOffset);
        const bool carryOn = copy.paintPage(lines, printer, steps);
        // Brings back page pixels, which paintMarks works in. A cancelled page gets no marks.
        painter->restore();
        if (carryOn && tiles.marks)
            paintMarks(*painter, plan, tile, dpi.y);
        return carryOn;
    });
}
