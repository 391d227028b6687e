/*
 * Paints a chart of the standard colours, one row per colour and one column per brush pattern, and
 * prints it as a landscape job. PaintColorSample places everything in sheet units, which
 * SampleSheet scales to the canvas, and reports back through the callbacks in ColorSampleSteps.
 * PrintColorSample supplies those callbacks and hands the stages of the job to RunSampleJob. Rows
 * and columns count from 1, so table lookups subtract one.
 */
#include "render/colorsample.h"

#include "model/colors.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/rounding.h"
#include "platform/canvas.h"
#include "platform/printer.h"
#include "render/preview.h"
#include "render/printprogress.h"
#include "render/samplejob.h"

#include <array>

namespace {

constexpr ColorValue Black = 0x00000000;
constexpr ColorValue White = 0x00FFFFFF;
constexpr int WhiteRow = 15;

// The order must match patternIdentifier and BrushPatterns::names, because a column's heading,
// cells and identifier are looked up by the same number.
constexpr std::array<BrushKind, ColorSample::Columns> Brushes{
    BrushKind::Solid,     BrushKind::BDiagonal,  BrushKind::FDiagonal, BrushKind::Cross,
    BrushKind::DiagCross, BrushKind::Horizontal, BrushKind::Vertical,  BrushKind::Hollow,
};

ColorValue rowColor(int row)
{
    return StandardColors::value(row - 1);
}

// White writing would not show on the paper.
ColorValue rowTextColor(int row)
{
    return row == WhiteRow ? Black : rowColor(row);
}

} // namespace

QString ColorSample::fontName()
{
    return QStringLiteral("ＭＳ ゴシック");
}

QString ColorSample::identifier(int row)
{
    static const QStringList names{
        QStringLiteral("clBlack"),   QStringLiteral("clMaroon"), QStringLiteral("clGreen"),
        QStringLiteral("clOlive"),   QStringLiteral("clNavy"),   QStringLiteral("clPurple"),
        QStringLiteral("clTeal"),    QStringLiteral("clGray"),   QStringLiteral("clSilver"),
        QStringLiteral("clRed"),     QStringLiteral("clLime"),   QStringLiteral("clBlue"),
        QStringLiteral("clFuchsia"), QStringLiteral("clAqua"),   QStringLiteral("clWhite"),
    };
    // A row outside the list gives an empty string, as value() checks the range.
    return names.value(row - 1);
}

QString ColorSample::patternIdentifier(int column)
{
    static const QStringList names{
        QStringLiteral("bsSolid"),    QStringLiteral("bsBDiagonal"), QStringLiteral("bsFDiagonal"),
        QStringLiteral("bsCross"),    QStringLiteral("bsDiagCross"), QStringLiteral("bsHorizontal"),
        QStringLiteral("bsVertical"), QStringLiteral("bsClear"),
    };
    return names.value(column - 1);
}

QString ColorSample::windowTitle(const QDateTime& when)
{
    return QStringLiteral("色見本 ") + SampleDateTime(when);
}

QString ColorSample::paperTitle(const QString& printerName, const QDateTime& when, int dpiX, int dpiY)
{
    return QStringLiteral("色見本 [%1] %2 %3X%4dpi")
        .arg(printerName, SampleDateTime(when))
        .arg(dpiX)
        .arg(dpiY);
}

bool PaintColorSample(Canvas& canvas, const SampleSheet& sheet, const QString& title, int fontUnits,
                      const ColorSampleSteps& steps)
{
    // Without an afterCell callback the painting never stops early; with one, a false result ends
    // it.
    const auto stop = [&] { return steps.afterCell && !steps.afterCell(); };
    const auto text = [&](int x, int y, const QString& s, ColorValue color) {
        canvas.setFontColor(color);
        canvas.textOut(x, y, s);
    };

    canvas.setFont({ColorSample::fontName(), {}, Black, sheet.y(fontUnits)});
    canvas.setPen(PenKind::None, 1, Black);
    canvas.setBrush(BrushKind::Hollow, White);
    text(0, 0, title, Black);
    const QStringList& patterns = BrushPatterns::names();
    for (int i = 1; i <= ColorSample::Columns; ++i)
        text(sheet.x(100 * i), sheet.y(100), patterns.value(i - 1), Black);

    const QStringList& names = StandardColors::names();
    for (int p = 1; p <= ColorSample::Rows; ++p) {
        // Row 1 starts at 200, below the headings at 100; row 15 starts at 1600 and its cells end
        // at 1690, just above the identifiers at 1700.
        const int top = 100 * p + 100;
        text(0, sheet.y(top), names.value(p - 1), rowTextColor(p));
        for (int i = 1; i <= ColorSample::Columns; ++i) {
            canvas.setPen(PenKind::None, 1, rowColor(p));
            canvas.setBrush(Brushes[size_t(i - 1)], rowColor(p));
            // Cells are 90 units in steps of 100, leaving gaps of 10; column 8 spans 800 to 890,
            // clear of the identifier at 900.
            canvas.rectangle(sheet.x(100 * i), sheet.y(top), sheet.x(100 * i + 90), sheet.y(top + 90));
            if (stop())
                return false;
        }
        // The cells changed the brush, so this puts back the one the title and headings were
        // written with, for this identifier and the next row's name.
        canvas.setBrush(BrushKind::Hollow, White);
        text(sheet.x(900), sheet.y(top), ColorSample::identifier(p), rowTextColor(p));
        if (steps.afterRow)
            steps.afterRow(p);
    }

    for (int i = 1; i <= ColorSample::Columns; ++i) {
        text(sheet.x(100 * i), sheet.y(1700), ColorSample::patternIdentifier(i), Black);
        if (stop())
            return false;
    }
    return true;
}

PrintResult PrintColorSample(Document& doc, PrintProgress& progress)
{
    Printer& printer = doc.printer();
    // Read before the job starts, since prepare overwrites the orientation and cleanUp needs the
    // old one.
    const bool wasLandscape = printer.orientation() == QPageLayout::Landscape;
    SampleJob job;
    job.title = QStringLiteral("Mivro:色見本印刷");
    job.heading = QStringLiteral("色見本印刷");
    job.pdfName = QStringLiteral("色見本");
    // The sheet is wider than high, whatever the document's orientation.
    job.prepare = [&] { printer.setOrientation(QPageLayout::Landscape); };
    // The callbacks hold references to this function's locals, so they may run only until
    // RunSampleJob returns.
    job.paint = [&] {
        const int dpiX = printer.deviceCaps(DeviceCap::LogPixelsX).value_or(0);
        const int dpiY = printer.deviceCaps(DeviceCap::LogPixelsY).value_or(0);
        const QString title = ColorSample::paperTitle(printer.printers().value(printer.printerIndex()),
                                                      QDateTime::currentDateTime(), dpiX, dpiY);
        ColorSampleSteps steps;
        steps.afterCell = [&] { return SampleJobContinues(doc, progress); };
        steps.afterRow = [&](int row) {
            const int rows = ColorSample::Rows;
            // The percentage counts finished rows: with 15 rows, row 5 gives 33.3, rounded to 33.
            progress.lineStarted(row, rows, roundHalfEven(row * (1.0 / rows) * 100.0),
                                 QStringLiteral("%1 / %2 色").arg(row).arg(rows));
        };
        return PaintColorSample(printer.canvas(), {printer.pageWidth(), printer.pageHeight()}, title,
                                ColorSample::PaperFontUnits, steps);
    };
    job.cleanUp = [&] {
        // The orientation goes back first, so that the font and the preview are made with the
        // document's own page again.
        printer.setOrientation(wasLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        ApplyDocumentFont(doc);
        RenderPreview(doc);
    };
    return RunSampleJob(doc, progress, job);
}
