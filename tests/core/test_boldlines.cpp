#include "model/document.h"
#include "platform/canvas.h"
#include "platform/pdfprinter.h"
#include "render/preview.h"
#include "render/printjob.h"
#include "render/printprogress.h"
#include "tests/support/recordingview.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testprinter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Faces without a bold of their own are drawn bold with emboldened glyphs,
// which reach past the advances. Lines in them must fit and align by what is
// drawn: the ink stands as far from the print area's edges as a regular
// line's does.

namespace {

QRect inkBounds(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    int left = grey.width(), right = -1, top = grey.height(), bottom = -1;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// How far the ink stands from the left and the right edge of the print area,
// in printer pixels.
struct Gaps
{
    double left = 0;
    double right = 0;
};

Gaps gapsOf(const QRect& ink, double scale, const PrintArea& area)
{
    return {ink.left() / scale - area.Left, area.Right - (ink.right() + 1) / scale};
}

enum class Where
{
    Image, // the printer's page as an image
    Pdf, // the built-in PDF printer, its file rasterised
};

// One line on A4 landscape with margins of 20 mm, printed.
struct Sheet
{
    RecordingView view;
    ScriptedDialogs dialogs;

    static void setUp(Document& doc, const QString& face, const QString& text, bool bold, int alignment)
    {
        DocumentSettings& s = doc.settings;
        s.Font.Name = face;
        s.Font.Style = bold ? FontStyles(FontStyle::Bold) : FontStyles();
        s.Memo1 = {text};
        s.RGSET = alignment;
        // The letters alone on the sheet.
        s.Penline = false;
        s.BG = false;
        s.hani = 2;
        for (SpinEdit* margin : {&s.haniX, &s.haniX2, &s.haniY, &s.haniY2})
            margin->text = QStringLiteral("20");
        // The print job lays out in the print area of the last preview.
        RenderPreview(doc);
    }

    Gaps gaps(Where where, const QString& face, const QString& text, bool bold, int alignment)
    {
        PrintProgress progress;
        if (where == Where::Pdf) {
            QTemporaryDir dir;
            PdfPrinter printer;
            printer.setOrientation(QPageLayout::Landscape);
            Document doc{printer, view, dialogs};
            setUp(doc, face, text, bold, alignment);
            printer.setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
            EXPECT_EQ(PrintDocument(doc, progress), PrintResult::Completed);
            // 150 dpi: a quarter of the printer's pixels.
            QProcess raster;
            raster.start(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                          QStringLiteral("-singlefile"), dir.filePath(QStringLiteral("sheet.pdf")),
                          dir.filePath(QStringLiteral("sheet"))});
            raster.waitForFinished(60000);
            const QImage page(dir.filePath(QStringLiteral("sheet.png")));
            EXPECT_FALSE(page.isNull());
            return gapsOf(inkBounds(page), 0.25, doc.printArea);
        }
        TestPrinter printer;
        printer.setSheet(300, 3508, 2480, 0, 0, 3508, 2480);
        Document doc{printer, view, dialogs};
        setUp(doc, face, text, bold, alignment);
        EXPECT_EQ(PrintDocument(doc, progress), PrintResult::Completed);
        return gapsOf(inkBounds(printer.page()), 1.0, doc.printArea);
    }
};

// Left-, centre- and right-aligned lines of Latin and Japanese letters,
// regular and bold; `tolerance` in printer pixels, a quarter of what the
// emboldening adds at either end (the bold line is a little smaller, and the
// tips of its emboldened strokes leave little ink).
void expectBoldStandsAsRegular(Where where, double tolerance)
{
    struct Case
    {
        const char* face;
        const char* text;
    } cases[] = {
        {"IPAGothic", "TEST"},        {"IPAGothic", "SALE 50%"},      {"IPAPGothic", "本日休業"},
        {"IPAMincho", "営業中 OPEN"}, {"@IPAGothic", "「本日」休業"},
    };
    const char* alignments[] = {"left", "centre", "right"};
    for (const Case& c : cases) {
        for (int alignment = 0; alignment < 3; ++alignment) {
            SCOPED_TRACE(std::string(c.face) + " \"" + c.text + "\" " + alignments[alignment]);
            const QString face = QString::fromUtf8(c.face);
            const QString text = QString::fromUtf8(c.text);
            Sheet sheet;
            const Gaps regular = sheet.gaps(where, face, text, false, alignment);
            const Gaps bold = sheet.gaps(where, face, text, true, alignment);
            // Inside the print area, whatever the alignment.
            EXPECT_GE(bold.left, -tolerance / 4) << bold.left;
            EXPECT_GE(bold.right, -tolerance / 4) << bold.right;
            switch (alignment) {
            case 0:
                EXPECT_NEAR(bold.left, regular.left, tolerance);
                break;
            case 1:
                EXPECT_NEAR(bold.left - bold.right, regular.left - regular.right, tolerance);
                break;
            case 2:
                EXPECT_NEAR(bold.right, regular.right, tolerance);
                break;
            }
        }
    }
}

} // namespace

TEST(BoldLines, StandAsRegularOnesOnThePrintersPage)
{
    expectBoldStandsAsRegular(Where::Image, 8);
}

TEST(BoldLines, StandAsRegularOnesInAPdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is missing: the PDF cannot be looked at";
    expectBoldStandsAsRegular(Where::Pdf, 16);
}

TEST(BoldLines, AreMeasuredWithWhatTheirInkGrows)
{
    const int em = 2400;
    const auto width = [&](const char* face, FontStyles style, const char* text) {
        Canvas canvas(600, 600);
        canvas.setFont(CanvasFont{QString::fromUtf8(face), style, 0, -em});
        return canvas.textWidth(QString::fromUtf8(text));
    };
    const auto added = [&](const char* face, const char* text) {
        return double(width(face, FontStyle::Bold, text) - width(face, {}, text)) / em;
    };
    const double strength = 1.0 / 24.0;
    struct Case
    {
        const char* face;
        const char* text;
        int ends; // how many ends of the line the emboldening moves out
    } cases[] = {
        {"IPAGothic", "SALE 50%", 1},
        {"IPAMincho", "営業中", 1},
        // Turned, the first glyph grows towards the start of the line too.
        {"@IPAGothic", "本日 ABC", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " \"" + c.text + "\"");
        EXPECT_GE(added(c.face, c.text), 0.8 * strength * c.ends);
        EXPECT_LE(added(c.face, c.text), 1.6 * strength * c.ends);
    }
    // The ink is what counts: a space after the last letter changes nothing.
    EXPECT_EQ(width("IPAGothic", FontStyle::Bold, "SALE 50% ") - width("IPAGothic", {}, "SALE 50% "),
              width("IPAGothic", FontStyle::Bold, "SALE 50%") - width("IPAGothic", {}, "SALE 50%"));

    // A face with a bold of its own is measured by that bold's advances.
    Canvas canvas(600, 600);
    canvas.setFont(CanvasFont{QStringLiteral("DejaVu Sans"), FontStyle::Bold, 0, -em});
    EXPECT_NEAR(canvas.textWidth(QStringLiteral("SALE")),
                QFontMetricsF(canvas.qfont()).horizontalAdvance(QStringLiteral("SALE")) * canvas.fontScale(),
                1);
}
