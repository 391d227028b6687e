/*
 * Prints a three-line sign to the cups-pdf queue and checks that each line lands where the preview
 * shows it. The document is set up once, then rendered to an image and printed; the resulting PDF
 * is rasterised with pdftoppm. Each line has its own colour, so the lines can be found in both
 * images by pixel colour and their boxes compared as fractions of the sheet, whatever the two
 * resolutions are. The test skips when the queue, pdftoppm, the output folder or a font is not
 * there.
 */
#include "model/document.h"
#include "model/linegrid.h"
#include "platform/cups/cupsprinter.h"
#include "render/preview.h"
#include "render/printjob.h"
#include "tests/support/cupsqueues.h"
#include "tests/support/recordingprogress.h"
#include "tests/support/recordingview.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>

// A sign whose lines each have their own font, colour and scale, printed on
// the cups-pdf queue: the printed sheet shows each line where the preview does.

namespace {

const QString Queue = QStringLiteral("PDF");

enum class Ink
{
    Red,
    Blue,
    Green,
};

// Which line's colour a pixel is of; anti-aliased edges count with none.
std::optional<Ink> inkOf(QRgb pixel)
{
    // The ranges leave gaps on purpose. Pure red (255, 0, 0) is Red, but blended halfway with
    // white it is (255, 128, 128) and counts as none, so soft edges do not widen a box. Green is
    // taken from the middle range, which fits (0, 128, 0) and leaves out a bright (0, 255, 0).
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r > 170 && g < 90 && b < 90)
        return Ink::Red;
    if (b > 170 && r < 90 && g < 90)
        return Ink::Blue;
    if (g > 90 && g < 170 && r < 60 && b < 60)
        return Ink::Green;
    return std::nullopt;
}

// The box each ink covers, as fractions of the sheet's width and height.
std::map<Ink, QRectF> inkBoxes(const QImage& sheet)
{
    // Gives 32 bits per pixel, which reading the scan line as QRgb below depends on.
    const QImage image = sheet.convertToFormat(QImage::Format_RGB32);
    // A colour's first pixel meets a null QRect, and uniting with that yields the pixel itself. A
    // colour that is not found gets no entry, so the map's size tells how many lines were seen.
    std::map<Ink, QRect> boxes;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (const std::optional<Ink> ink = inkOf(line[x]))
                boxes[*ink] |= QRect(x, y, 1, 1);
        }
    }
    // A box starting at pixel 100 of 400 becomes 0.25, as does one starting at 124 of 496.
    std::map<Ink, QRectF> relative;
    for (const auto& [ink, box] : boxes)
        relative[ink] = QRectF(double(box.left()) / image.width(), double(box.top()) / image.height(),
                               double(box.width()) / image.width(), double(box.height()) / image.height());
    return relative;
}

} // namespace

TEST(LinePrint, EachLinesOwnFontColourAndScalePrintAsPreviewed)
{
    if (!cupstest::schedulerReachable() || !cupstest::queueExists(Queue))
        GTEST_SKIP() << "no CUPS scheduler with the queue " << Queue.toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is missing: the PDF cannot be looked at";
    const QString folder = cupstest::cupsPdfOutput();
    if (folder.isEmpty() || !QDir(folder).exists())
        GTEST_SKIP() << "cups-pdf's output folder is not readable here";

    CupsPrinter printer(Queue);
    printer.setOrientation(QPageLayout::Portrait);
    ASSERT_TRUE(printer.setPaperSize(9)); // A4
    for (const char* face : {"IPAGothic", "IPAMincho", "DejaVu Sans"}) {
        if (!printer.fonts().contains(QString::fromLatin1(face)))
            GTEST_SKIP() << "no face " << face << " on the queue";
    }
    RecordingView view;
    ScriptedDialogs dialogs;
    Document doc(printer, view, dialogs);
    // The process id sets this run's output apart from that of other runs in the same folder.
    const QString name = QStringLiteral("linesign%1").arg(QCoreApplication::applicationPid());
    doc.saveDialogFileName = name + QStringLiteral(".mvf");
    doc.settings.Memo1 = {QStringLiteral("本日休業"), QStringLiteral("OPEN"), QStringLiteral("看板")};
    doc.settings.CBlinefont = true;
    doc.settings.hani = 1; // the whole paper
    // Called once the three lines are in Memo1 and before the rows are read and rewritten below.
    SyncLineGrid(doc);
    struct Row
    {
        const char* font;
        const char* color;
        const char* bai;
    };
    const Row rows[]
        = {{"IPAGothic", "赤色", "100"}, {"DejaVu Sans", "青色", "40"}, {"IPAMincho", "緑色", "70"}};
    for (int r = 1; r <= 3; ++r) {
        // The table counts its rows from 1 and the array from 0. Starting from the existing row
        // keeps the settings not changed here.
        LineSettings row = doc.lineTable.row(r);
        row.FontName = QString::fromUtf8(rows[r - 1].font);
        row.FontColor = QString::fromUtf8(rows[r - 1].color);
        row.Bai = QString::fromLatin1(rows[r - 1].bai);
        doc.lineTable.setRow(r, row);
    }

    RenderPreview(doc);
    const QImage preview = doc.previewImage;
    ASSERT_FALSE(preview.isNull());
    const std::map<Ink, QRectF> previewed = inkBoxes(preview);
    // Guards the at() calls that follow, which throw for a missing colour.
    ASSERT_EQ(previewed.size(), 3u);
    // The narrower scales make narrower lines.
    EXPECT_LT(previewed.at(Ink::Blue).width(), previewed.at(Ink::Green).width());

    // The second of slack allows for file times cut to whole seconds: for a print begun at 10.7, a
    // stamp of 10 is still later than 9.7.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    RecordingProgress progress;
    ASSERT_EQ(PrintDocument(doc, progress), PrintResult::Completed) << qPrintable(printer.lastError());
    const QString pdf = cupstest::awaitCupsPdf(folder, QStringLiteral("Mivro_") + name, since);
    ASSERT_FALSE(pdf.isEmpty()) << "no cups-pdf output in " << qPrintable(folder);

    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("sheet"));
    QProcess raster;
    // At 60 dpi an A4 sheet is about 496 × 702 pixels. With -singlefile no page number is added to
    // the name, so the image is exactly base plus ".png".
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, base});
    ASSERT_TRUE(raster.waitForFinished(60000));
    // Deleted once rasterised and before the next assertions, which could end the test and leave
    // it in the output folder.
    QFile::remove(pdf);
    const QImage printed(base + QStringLiteral(".png"));
    ASSERT_FALSE(printed.isNull());
    const std::map<Ink, QRectF> sheet = inkBoxes(printed);
    ASSERT_EQ(sheet.size(), 3u);
    for (const auto& [ink, box] : previewed) {
        // The entry exists because both maps were found to hold the same three inks. The tolerance
        // of 0.02 comes to about 10 pixels across and 14 down in the rasterised sheet.
        const QRectF& on = sheet.at(ink);
        SCOPED_TRACE(int(ink));
        // Within 2% of the sheet: a pixel of the small preview is 0.25% of its width.
        EXPECT_NEAR(on.left(), box.left(), 0.02);
        EXPECT_NEAR(on.right(), box.right(), 0.02);
        EXPECT_NEAR(on.top(), box.top(), 0.02);
        EXPECT_NEAR(on.bottom(), box.bottom(), 0.02);
    }
}
