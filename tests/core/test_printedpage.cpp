/*
 * Lays out and paints text lines and a hatched background with real fonts, then judges the result
 * by reading pixels back. A test first puts its values into the document's settings and calls
 * ComputePrintArea, whose printArea the layout and the checks share. The two tests on paper paint
 * between beginDoc and endDoc and then look at the page image. The third paints the same outlined
 * line twice on preview images, once through PaintLine and once copy by copy, and compares the
 * two.
 */
#include "layout/linefitting.h"
#include "layout/pagegeometry.h"
#include "model/rounding.h"
#include "render/framepainting.h"
#include "render/linepainting.h"
#include "render/target.h"
#include "tests/support/imageprobes.h"
#include "tests/support/testdocument.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// Whole pages painted on the test printer with real fonts, checked by their pixels.

namespace {

using namespace imageprobes;

const QRgb White = qRgb(255, 255, 255);

// A4 landscape at 600 dpi in the given print range mode.
struct Page : TestDocument
{
    explicit Page(int mode)
    {
        printer.setOrientation(QPageLayout::Landscape);
        printer.setA4At600();
        doc.settings.hani = mode;
        doc.settings.Font.Name = QStringLiteral("IPAGothic");
        doc.settings.Font.Style = {};
    }
    // Built anew at each call, so it refers to the canvas the printer has at that moment.
    Target target() { return {Target::Kind::Printer, printer.canvas()}; }
};

} // namespace

TEST(PrintedPage, OneLineFillsTheWidthOfThePaper)
{
    for (const char* face : {"IPAGothic", "DejaVu Sans"}) {
        SCOPED_TRACE(face);
        Page p(1);
        p.doc.settings.Font.Name = QString::fromLatin1(face);
        p.doc.settings.Memo1 = {QStringLiteral("ABCDEFGH")};
        ComputePrintArea(p.doc);
        const PrintArea area = p.doc.printArea;
        // 297 mm at 600 dpi are 297 / 25.4 × 600 = 7015.7 pixels, so an area wider than 7000 takes
        // in nearly the whole long side of the sheet.
        ASSERT_GT(area.Right - area.Left, 7000);

        Canvas& canvas = p.printer.canvas();
        // The face has to be on the canvas before the extents are measured and the line is laid
        // out, as both work from text measured there.
        canvas.setFontName(p.doc.settings.Font.Name);
        canvas.setFontStyle({});
        ASSERT_TRUE(p.printer.beginDoc(QStringLiteral("page")));
        const TextExtents extents = MeasureTextExtents(p.doc);
        const LineLayout layout = LayoutLine(p.doc, 1, p.doc.settings.Memo1[0], 100, extents);
        PaintLine(p.doc, p.target(), layout, p.doc.settings.Memo1[0], TextEffect::None, 0);
        ASSERT_TRUE(p.printer.endDoc());

        const QRect ink = inkBounds(p.printer.page());
        const int width = area.Right - area.Left;
        // Whole-number arithmetic: for a width of 7016 the ink must span at least 7016 × 95 / 100
        // = 6665 pixels.
        EXPECT_GE(ink.width(), width * 95 / 100) << ink.width() << " of " << width;
        EXPECT_GE(ink.left(), area.Left);
        EXPECT_LE(ink.right(), area.Right);
        // The advance box is centred; the ink lies in it where the font's
        // bearings put it, so what is drawn is what was measured.
        const int advance = canvas.textWidth(p.doc.settings.Memo1[0]);
        // layout.X is the left edge of the advance box, so half the advance added to it gives the
        // centre. The advance is read after painting, while the canvas still has the size the line
        // was drawn in.
        EXPECT_NEAR(layout.X + advance / 2.0, (area.Left + area.Right) / 2.0, 1.0);
        const QFontMetricsF metrics(canvas.qfont());
        EXPECT_NEAR(ink.left(), layout.X + metrics.leftBearing(QLatin1Char('A')), 3.0);
        // QRect::right() is the last inked column itself, so 1 is added to get the edge that the
        // advance and the bearing are measured to.
        EXPECT_NEAR(ink.right() + 1, layout.X + advance - metrics.rightBearing(QLatin1Char('H')), 3.0);
        // The letters stand in the middle of the sheet's height too.
        const double middle = (ink.top() + ink.bottom() + 1) / 2.0;
        // The tolerance is a fifth of the ink height because capitals do not fill the line's box
        // evenly above and below.
        EXPECT_NEAR(middle, (area.Top + area.Bottom) / 2.0, ink.height() * 0.2);
    }
}

TEST(PrintedPage, HatchedBackgroundCoversThePrintAreaOnly)
{
    // Each style gets a page of its own, since ink left by one would widen the bounds measured for
    // the next.
    for (int style : {0, 1, 3, 6}) {
        SCOPED_TRACE(style);
        Page p(2); // margins of 20, 30, 10 and 15 mm
        p.doc.settings.haniX.text = QStringLiteral("20");
        p.doc.settings.haniX2.text = QStringLiteral("30");
        p.doc.settings.haniY.text = QStringLiteral("10");
        p.doc.settings.haniY2.text = QStringLiteral("15");
        ComputePrintArea(p.doc);
        const PrintArea a = p.doc.printArea;
        // 20 mm are 20 / 25.4 × 600 = 472.4 pixels, cut to 472. This makes sure the margins were
        // read before anything is painted with them.
        ASSERT_EQ(a.Left, 472);
        p.doc.settings.BG = true;
        p.doc.settings.BGstyle = style;
        p.doc.settings.BGcolor = 11;
        ASSERT_TRUE(p.printer.beginDoc(QStringLiteral("page")));
        PaintBackground(p.doc, p.target());
        ASSERT_TRUE(p.printer.endDoc());
        const QImage& page = p.printer.page();
        const QRect ink = inkBounds(page);
        // Right and Bottom lie one past the area, while a QRect made from two points includes
        // both, hence the - 1.
        const QRect area(QPoint(a.Left, a.Top), QPoint(a.Right - 1, a.Bottom - 1));
        EXPECT_TRUE(area.contains(ink))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        // The 8-pixel hatch reaches every edge of the area.
        EXPECT_LE(ink.left() - area.left(), 7);
        // A pattern that repeats every 8 pixels can leave at most 7 blank rows or columns before
        // its first mark.
        EXPECT_LE(ink.top() - area.top(), 7);
        EXPECT_LE(area.right() - ink.right(), 7);
        EXPECT_LE(area.bottom() - ink.bottom(), 7);
        // Only the fill colour and the untouched white are on the page.
        for (int y = area.top(); y < area.top() + 64; ++y)
            for (int x = area.left(); x < area.left() + 64; ++x)
                ASSERT_TRUE(page.pixel(x, y) == White || page.pixel(x, y) == qRgb(0, 0, 255));
    }
}

TEST(PrintedPage, PreviewOutlineLooksLikeEveryCopyDrawn)
{
    Page p(1);
    p.doc.settings.Memo1 = {QStringLiteral("ABC")};
    p.doc.settings.SEfontoutline.text = QStringLiteral("10");
    ComputePrintArea(p.doc);
    const double ratio = p.doc.PreviewRatio;
    // The ratio is a divisor further down, so zero has to stop the test here.
    ASSERT_GT(ratio, 0.0);

    Canvas& measuring = p.printer.canvas();
    measuring.setFontName(QStringLiteral("IPAGothic"));
    const TextExtents extents = MeasureTextExtents(p.doc);
    const LineLayout layout = LayoutLine(p.doc, 1, QStringLiteral("ABC"), 100, extents);
    // The printer canvas still has the font size that LayoutLine chose, so this is the height of
    // the fitted line, scaled down to preview pixels.
    const int cell = ToPreview(p.doc, measuring.textHeight(QStringLiteral("ABC")));

    const auto previewImage = [&](bool literal) {
        // 7016 × 4960 is the A4 landscape sheet in printer pixels; 2 spare pixels are added in
        // each direction after scaling.
        QImage image(ToPreview(p.doc, 7016) + 2, ToPreview(p.doc, 4960) + 2, QImage::Format_RGB32);
        image.fill(White);
        QPainter painter(&image);
        Canvas preview(96, 96);
        preview.setPainter(&painter);
        preview.setFontName(QStringLiteral("IPAGothic"));
        if (!literal) {
            PaintLine(p.doc, {Target::Kind::Preview, preview}, layout, QStringLiteral("ABC"),
                      TextEffect::Outline, 0x000000FF);
            return image;
        }
        // Every copy at its printer offset, mapped to the preview one by one.
        const int w = truncToInt(2 / ratio + 0.5); // 23 widened at this ratio
        preview.setFontHeight(cell);
        preview.setFontColor(0x000000FF);
        preview.textOut(ToPreviewX(p.doc, layout.X), ToPreviewY(p.doc, layout.Y), QStringLiteral("ABC"));
        // With w = 23 this draws 24 × 24 = 576 copies, many of which fall on the same preview
        // pixel because 23 printer pixels shrink to about 2.
        for (int j = 0; j <= w; ++j)
            for (int i = 0; i <= w; ++i)
                preview.textOut(ToPreviewX(p.doc, layout.X + i), ToPreviewY(p.doc, layout.Y + j),
                                QStringLiteral("ABC"));
        // The white copy must come last to lie on top of the rim, and it sits in the middle of the
        // offsets: 23 / 2 = 11.
        preview.setFontColor(0x00FFFFFF);
        preview.textOut(ToPreviewX(p.doc, layout.X + w / 2), ToPreviewY(p.doc, layout.Y + w / 2),
                        QStringLiteral("ABC"));
        return image;
    };
    // From the centre copy at 11 to the outermost at 23 are 12 printer pixels, which must come to
    // less than 2 preview pixels. The comparison is meant for a rim this thin.
    ASSERT_LT(ToPreviewX(p.doc, layout.X + 23) - ToPreviewX(p.doc, layout.X + 11), 2);
    const QImage fast = previewImage(false);
    const QImage literal = previewImage(true);
    int inked = 0, different = 0;
    for (int y = 0; y < fast.height(); ++y)
        for (int x = 0; x < fast.width(); ++x) {
            const QRgb a = fast.pixel(x, y), b = literal.pixel(x, y);
            inked += b != White;
            // The largest difference among the three channels decides, and up to 64 is let pass so
            // that slightly different edge smoothing does not count.
            const int diff = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            different += diff > 64;
        }
    EXPECT_GT(inked, 1000);
    // One differing pixel is allowed per full thousand inked ones, for example 5 for 5400.
    EXPECT_LE(different, inked / 1000) << different << " of " << inked;
}
