#include "model/document.h"
#include "platform/pdfprinter.h"
#include "render/colorsample.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/recordingprogress.h"
#include "tests/support/recordingview.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testprinter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Shape = RecordingCanvas::ShapeCall;

// The cell of row p (from 1) and column i (from 1), in drawing order.
const Shape& cell(const RecordingCanvas& canvas, int p, int i)
{
    // Shapes are recorded row by row, so row 15, column 8 is entry 14 × 8 + 7 = 119, the last of
    // 120. A further shape drawn among the cells would shift this count.
    return canvas.shapes.at((p - 1) * ColorSample::Columns + (i - 1));
}

const RecordingCanvas::TextCall* textOf(const RecordingCanvas& canvas, const QString& text)
{
    // Gives the first match, or null if the text was not written. The pointer leads into the
    // canvas's own list, so it must not be used once that list is cleared.
    for (const auto& t : canvas.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

} // namespace

TEST(SampleSheet, UnitsAreShareOfTheSurfaceTruncatedAndKeptOnIt)
{
    struct Case
    {
        int width, height, a, x, y;
    };
    const Case cases[] = {
        {1000, 1900, 200, 200, 200}, {1000, 1900, 290, 290, 290}, {800, 464, 290, 232, 70}, // 70.82 truncated
        {800, 464, 2000, 800, 464}, // past the edge: on it
        {800, 464, -5, 0, 0},
    };
    for (const Case& c : cases) {
        const SampleSheet sheet{c.width, c.height};
        // Worked out as a × width / 1000 across and a × height / 1900 down: 290 on 800 × 464 gives
        // 232 and 70. Results outside the surface are brought back to its edge.
        EXPECT_EQ(sheet.x(c.a), c.x) << c.width << " " << c.a;
        EXPECT_EQ(sheet.y(c.a), c.y) << c.height << " " << c.a;
    }
}

TEST(ColorSampleSheet, BoxOfThousandByNineteenHundredPlacesTheCellsInSheetUnits)
{
    // With a surface of 1000 × 1900 a sheet unit is one pixel, so recorded coordinates can be read
    // as sheet units.
    RecordingCanvas canvas(96, 96);
    ASSERT_TRUE(
        PaintColorSample(canvas, {1000, 1900}, QStringLiteral("色見本"), ColorSample::WindowFontUnits));

    // Each cell must be exactly one shape, which cell() depends on.
    ASSERT_EQ(canvas.shapes.size(), ColorSample::Rows * ColorSample::Columns);
    for (int i = 1; i <= ColorSample::Columns; ++i) {
        const Shape& s = cell(canvas, 1, i);
        EXPECT_EQ(QRect(QPoint(s.left, s.top), QPoint(s.right, s.bottom)),
                  QRect(QPoint(100 * i, 200), QPoint(100 * i + 90, 290)))
            << i;
        // Without an outline the brush alone shows, and the cell stays within its 90 units.
        EXPECT_EQ(s.pen, PenKind::None);
    }
    // Rows are 100 units apart and the first starts at 200, so row 15 starts at 100 × 15 + 100 =
    // 1600.
    const Shape& last = cell(canvas, 15, 8);
    EXPECT_EQ(last.top, 1600);
    EXPECT_EQ(last.bottom, 1690);
    // Texts: title at the corner, headers at 100, the identifiers at 900, footers at 1700.
    EXPECT_EQ(canvas.texts.first().text, QStringLiteral("色見本"));
    EXPECT_EQ(QPoint(canvas.texts.first().x, canvas.texts.first().y), QPoint(0, 0));
    // Stops the test if the header is missing, since the pointer is followed right after.
    ASSERT_TRUE(textOf(canvas, QStringLiteral("透過")));
    EXPECT_EQ(QPoint(textOf(canvas, QStringLiteral("透過"))->x, textOf(canvas, QStringLiteral("透過"))->y),
              QPoint(800, 100));
    ASSERT_TRUE(textOf(canvas, QStringLiteral("clGray")));
    EXPECT_EQ(
        QPoint(textOf(canvas, QStringLiteral("clGray"))->x, textOf(canvas, QStringLiteral("clGray"))->y),
        QPoint(900, 900));
    ASSERT_TRUE(textOf(canvas, QStringLiteral("bsSolid")));
    EXPECT_EQ(textOf(canvas, QStringLiteral("bsSolid"))->y, 1700);
    // 48 sheet units of cell height on the screen.
    EXPECT_EQ(canvas.texts.first().height, 48);
}

TEST(ColorSampleSheet, BlackRowFirstWhiteRowWrittenInBlack)
{
    RecordingCanvas canvas(96, 96);
    PaintColorSample(canvas, {1000, 1900}, QString(), ColorSample::WindowFontUnits);

    struct Row
    {
        // Counted from 1 as in cell(); the fill is a ColorValue, so red is 0x0000FF.
        int p;
        const char* name;
        const char* identifier;
        ColorValue fill;
    };
    const Row rows[] = {
        {1, "黒色", "clBlack", 0x000000},
        {10, "赤色", "clRed", 0x0000FF},
        {15, "白色", "clWhite", 0xFFFFFF},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.identifier);
        EXPECT_EQ(cell(canvas, r.p, 1).brush, BrushKind::Solid);
        EXPECT_EQ(cell(canvas, r.p, 1).brushColor, r.fill);
        const auto* name = textOf(canvas, QString::fromUtf8(r.name));
        const auto* id = textOf(canvas, QString::fromUtf8(r.identifier));
        // Both texts must have been found before their positions and colours are read.
        ASSERT_TRUE(name && id);
        EXPECT_EQ(name->y, 100 * r.p + 100);
        EXPECT_EQ(name->x, 0);
        // White on white would not show.
        const ColorValue writing = r.p == 15 ? 0x000000 : r.fill;
        EXPECT_EQ(name->color, writing);
        EXPECT_EQ(id->color, writing);
    }
    // Headers and footers are black.
    EXPECT_EQ(textOf(canvas, QStringLiteral("ベタ"))->color, 0u);
    EXPECT_EQ(textOf(canvas, QStringLiteral("bsVertical"))->color, 0u);
}

TEST(ColorSampleSheet, ClearColumnShowsNothingButItsHeaderAndFooter)
{
    // Draws through a real Canvas, because recorded calls would not tell whether a cell leaves a
    // visible mark.
    QImage image(1000, 1900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Canvas canvas(96, 96);
    canvas.setPainter(&painter);
    PaintColorSample(canvas, {1000, 1900}, QString(), ColorSample::WindowFontUnits);
    painter.end();

    // Counts the pixels that are not white in an area whose edges are included.
    const auto inked = [&](QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    };
    // Column 8's cells, every row.
    EXPECT_EQ(inked(QRect(QPoint(800, 200), QPoint(889, 1689))), 0);
    // Its header and footer are written.
    EXPECT_GT(inked(QRect(QPoint(800, 100), QPoint(899, 199))), 0);
    EXPECT_GT(inked(QRect(QPoint(800, 1700), QPoint(999, 1799))), 0);
    // The solid black cell is black throughout, the hatched ones only partly.
    const QRect solid(QPoint(100, 200), QPoint(189, 289));
    // The cell of 90 × 90 must have all its 8100 pixels inked; the hatched cell must stay below
    // half of that.
    EXPECT_EQ(inked(solid), solid.width() * solid.height());
    const int hatched = inked(QRect(QPoint(600, 200), QPoint(689, 289)));
    EXPECT_GT(hatched, 0);
    EXPECT_LT(hatched, solid.width() * solid.height() / 2);
}

namespace {

// Sets up a document with a test printer and recorders around it. The document is built from
// printer, view and dialogs, so these have to be declared before it.
class ColorSamplePrint : public ::testing::Test
{
protected:
    ColorSamplePrint()
    {
        // A4 at 100 dpi keeps the page image small.
        printer.setSheet(100, 827, 1169, 0, 0, 827, 1169);
        printer.setPrinterNames({QStringLiteral("Office Laser")}, 0);
        // Differs from nothing by accident: the cancel test looks for this name to see that the
        // document's font is back on the printer's canvas.
        doc.settings.Font.Name = QStringLiteral("IPAMincho");
        doc.settings.Memo1 = {QStringLiteral("本日休業")};
    }

    TestPrinter printer;
    RecordingView view;
    ScriptedDialogs dialogs;
    Document doc{printer, view, dialogs};
    RecordingProgress progress;
};

} // namespace

TEST_F(ColorSamplePrint, LandscapeForTheJobThenTheDocumentsOrientationAgain)
{
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation == QPageLayout::Portrait ? "portrait" : "landscape");
        printer.setOrientation(orientation);
        const int paper = printer.paperSize();
        // Filled in while the job runs, as the orientation is put back before PrintColorSample
        // returns and could not be seen afterwards.
        QSize pageDuringJob;
        progress.onProcessEvents
            = [&](int) { pageDuringJob = QSize(printer.pageWidth(), printer.pageHeight()); };

        ASSERT_EQ(PrintColorSample(doc, progress), PrintResult::Completed);

        EXPECT_EQ(pageDuringJob, QSize(1169, 827));
        // The page image of the finished job stays landscape, although the printer has returned to
        // the orientation it had.
        EXPECT_EQ(printer.page().size(), QSize(1169, 827));
        EXPECT_EQ(printer.orientation(), orientation);
        EXPECT_EQ(printer.paperSize(), paper);
        EXPECT_EQ(printer.lastTitle(), QStringLiteral("Mivro:色見本印刷"));
        EXPECT_EQ(printer.pagesInLastJob(), 1);
    }
    // Counts both turns of the loop, whereas the page count above is for the last job alone.
    EXPECT_EQ(printer.completedJobs(), 2);
}

TEST_F(ColorSamplePrint, CountsTheRowsInThePrintWindowAndChecksAfterEveryCellAndFooter)
{
    ASSERT_EQ(PrintColorSample(doc, progress), PrintResult::Completed);

    EXPECT_EQ(progress.calls.first(), QStringLiteral("begin"));
    EXPECT_EQ(progress.calls.last(), QStringLiteral("end"));
    ASSERT_EQ(progress.lines.size(), 15);
    // Percentages are rounded to the nearest whole: 1 / 15 is 6.67 and gives 7, 2 / 15 is 13.33
    // and gives 13.
    EXPECT_EQ(progress.lines[0].percent, 7);
    EXPECT_EQ(progress.lines[1].percent, 13);
    EXPECT_EQ(progress.lines[2].percent, 20);
    EXPECT_EQ(progress.lines[2].label, QStringLiteral("3 / 15 色"));
    EXPECT_EQ(progress.lines[14].percent, 100);
    // 15 rows of 8 cells and then 8 footers make 128 chances to cancel.
    EXPECT_EQ(progress.eventRounds, 15 * 8 + 8);
    // The main window stays as it is.
    EXPECT_EQ(progress.count(QStringLiteral("controls")), 0);
}

TEST_F(ColorSamplePrint, TitleNamesPrinterAndResolutionOrZeroWhenUnknown)
{
    // The printer takes ownership on the next line. This pointer is kept to read the recordings
    // and stays good while the printer keeps that canvas.
    auto* recording = new RecordingCanvas(100, 100);
    printer.setCanvas(std::unique_ptr<Canvas>(recording));
    ASSERT_EQ(PrintColorSample(doc, progress), PrintResult::Completed);
    const QString title = recording->texts.first().text;
    EXPECT_TRUE(title.startsWith(QStringLiteral("色見本 [Office Laser] "))) << qPrintable(title);
    EXPECT_TRUE(title.endsWith(QStringLiteral(" 100X100dpi"))) << qPrintable(title);
    // The date and time vary from run to run, so only their form is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\] \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d "))
                    .match(title)
                    .hasMatch())
        << qPrintable(title);
    // 40 sheet units of the landscape page's height.
    EXPECT_EQ(recording->texts.first().height, 827 * 40 / 1900);

    // Without this, first() below would still find the title of the first job.
    recording->clear();
    // With no value to be had from the printer, the title must show 0 for both directions while
    // the job still completes.
    printer.setDeviceCap(DeviceCap::LogPixelsX, std::nullopt);
    printer.setDeviceCap(DeviceCap::LogPixelsY, std::nullopt);
    ASSERT_EQ(PrintColorSample(doc, progress), PrintResult::Completed);
    EXPECT_TRUE(recording->texts.first().text.endsWith(QStringLiteral(" 0X0dpi")));
}

TEST_F(ColorSamplePrint, CancelAfterTheFirstCellPrintsNothingAndRestoresEverything)
{
    // Cancels from within the job, as a user would during event handling. The first round comes
    // right after the first cell.
    progress.onProcessEvents = [&](int round) {
        if (round == 1)
            doc.PrintCancelled = true;
    };

    EXPECT_EQ(PrintColorSample(doc, progress), PrintResult::Cancelled);

    // Proves that drawing stopped at once: a second cell would have brought a second round.
    EXPECT_EQ(progress.eventRounds, 1);
    EXPECT_EQ(printer.completedJobs(), 0);
    // The job was begun and so has to be aborted, not finished, or the printer would put out a
    // partly drawn page.
    EXPECT_EQ(printer.abortedJobs(), 1);
    EXPECT_EQ(printer.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(progress.calls.last(), QStringLiteral("end"));
    // Cancelling is the user's own choice, so no message follows it.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The preview is drawn again, with the document's font on the printer.
    EXPECT_EQ(view.count(QStringLiteral("previewImageChanged")), 1);
    EXPECT_EQ(printer.canvas().font().name, QStringLiteral("IPAMincho"));
}

TEST_F(ColorSamplePrint, PrinterThatRefusesTheJobIsToldAndTheOrientationComesBack)
{
    // Makes the printer refuse the start of the job with this text, which must reach the user
    // unchanged.
    printer.setBeginError(QStringLiteral("プリンタが応答しません"));

    EXPECT_EQ(PrintColorSample(doc, progress), PrintResult::Failed);

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, Dialogs::Kind::Error);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("プリンタが応答しません"));
    EXPECT_EQ(printer.orientation(), QPageLayout::Portrait);
    // The progress display is closed and the preview redrawn on failure too, just as after a
    // cancelled job.
    EXPECT_EQ(progress.calls.last(), QStringLiteral("end"));
    EXPECT_EQ(view.count(QStringLiteral("previewImageChanged")), 1);
}

TEST_F(ColorSamplePrint, SecondJobWhileOneRunsIsRefused)
{
    progress.onProcessEvents = [&](int round) {
        // One attempt is enough; without the condition it would be repeated in all 128 rounds.
        if (round == 1) {
            // A recorder of its own shows that the refused job never opened its progress display,
            // and keeps the calls of the running one unmixed.
            RecordingProgress inner;
            EXPECT_EQ(PrintColorSample(doc, inner), PrintResult::Busy);
            EXPECT_TRUE(inner.calls.isEmpty());
        }
    };
    // The refusal must leave the running job untouched, so that it completes as the only one.
    EXPECT_EQ(PrintColorSample(doc, progress), PrintResult::Completed);
    EXPECT_EQ(printer.completedJobs(), 1);
}

namespace {

// A progress display of the window: it asks for the PDF printer's file.
class AskingProgress : public RecordingProgress
{
public:
    // Makes the job ask for a file name first; everything else is recorded as in the base class.
    bool asksForOutputFile() const override { return true; }
};

} // namespace

TEST(ColorSamplePdf, AsksForTheFileAndWritesALandscapePage)
{
    // The directory and the PDF in it are removed when this goes out of scope.
    QTemporaryDir dir;
    PdfPrinter printer;
    RecordingView view;
    ScriptedDialogs dialogs;
    Document doc{printer, view, dialogs};
    AskingProgress progress;

    // Cancelling the question is a cancelled job that changed nothing.
    EXPECT_EQ(PrintColorSample(doc, progress), PrintResult::Cancelled);
    // The question comes before the progress display is opened, so a cancelled one leaves no calls
    // behind.
    EXPECT_TRUE(progress.calls.isEmpty());
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, QStringLiteral("色見本.pdf"));

    const QString file = dir.filePath(QStringLiteral("colors.pdf"));
    // Gives the next question an answer, where the first one found none and counted as cancelled.
    dialogs.saveAnswers = {file};
    QSize pageDuringJob;
    progress.onProcessEvents = [&](int) { pageDuringJob = QSize(printer.pageWidth(), printer.pageHeight()); };
    ASSERT_EQ(PrintColorSample(doc, progress), PrintResult::Completed);
    // Landscape during the job and portrait after it, as with the test printer, but here on the
    // real PDF printer.
    EXPECT_GT(pageDuringJob.width(), pageDuringJob.height());
    EXPECT_EQ(printer.orientation(), QPageLayout::Portrait);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // PDF files begin with these characters, so the job has written a real document to the chosen
    // file.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}
