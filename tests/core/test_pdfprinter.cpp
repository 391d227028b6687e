/*
 * Writes real PDF files and checks them from outside with the pdfinfo and pdftotext tools, which
 * must be installed for the tests that read a file back. A job runs from beginDoc through drawing
 * on the canvas, with newPage between pages, to endDoc, which finishes the file, or abort, which
 * drops it. The output file name has to be set before beginDoc. Paper and orientation are set
 * before the job and determine the page size in pixels at 600 dpi.
 */
#include "platform/pdfprinter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// pdfinfo's "Key: value" lines.
QMap<QString, QString> pdfInfo(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished();
    QMap<QString, QString> info;
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Splits at the first colon only, so a value may hold more of them: the title
        // "Mivro:看板.mvf" comes back whole. Lines without a colon give -1 and are skipped.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

QString pdfText(const QString& path)
{
    QProcess process;
    // The "-" makes pdftotext write to standard output instead of to a file beside the PDF.
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns false as soon as the job can't begin, before the canvas is touched; otherwise the result
// is that of endDoc.
bool printOnePage(PdfPrinter& printer, const QString& title)
{
    if (!printer.beginDoc(title))
        return false;
    Canvas& canvas = printer.canvas();
    canvas.setFont({QStringLiteral("IPAGothic"), {}, 0, -200});
    canvas.textOut(100, 100, QStringLiteral("看板 Mivro"));
    return printer.endDoc();
}

} // namespace

TEST(PdfPrinter, IsOneUnprintableMarginFreeA4PrinterAt600Dpi)
{
    PdfPrinter printer;
    EXPECT_EQ(printer.printers(), QStringList{QStringLiteral("Mivro PDF")});
    EXPECT_EQ(printer.printerIndex(), 0);
    // There is only one printer, so an index beyond it leaves the selection at 0.
    printer.setPrinterIndex(3);
    EXPECT_EQ(printer.printerIndex(), 0);
    EXPECT_EQ(printer.deviceCaps(DeviceCap::LogPixelsX), 600);
    EXPECT_EQ(printer.deviceCaps(DeviceCap::LogPixelsY), 600);
    EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalOffsetX), 0);
    EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalOffsetY), 0);
    EXPECT_EQ(printer.paperSize(), 9);
    EXPECT_EQ(printer.orientation(), QPageLayout::Portrait);
    // 595 × 842 points.
    EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalWidth), 4958);
    EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalHeight), 7017);
    EXPECT_EQ(printer.pageWidth(), 4958);
    EXPECT_EQ(printer.pageHeight(), 7017);
    EXPECT_EQ(printer.canvas().dpiY(), 600);

    // Turning the sheet swaps the pixel sizes, but the paper code stays 9, since orientation isn't
    // part of it.
    printer.setOrientation(QPageLayout::Landscape);
    EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalWidth), 7017);
    EXPECT_EQ(printer.pageHeight(), 4958);
    EXPECT_EQ(printer.paperSize(), 9);
}

TEST(PdfPrinter, PaperCodesRoundTrip)
{
    PdfPrinter printer;
    // Some codes share one sheet size, such as 1 and 2 or 9 and 10, so the printer can't work the
    // code out from the size alone and has to remember the one it was given.
    QList<int> codes{43, 70};
    for (int code = 1; code <= 23; ++code)
        codes.append(code);
    for (int code : codes) {
        EXPECT_TRUE(printer.setPaperSize(code)) << code;
        EXPECT_EQ(printer.paperSize(), code) << code;
    }
    // Sets a known paper first, so that a refused code can be seen to leave it in place. 256 is
    // refused as an input, yet it is the code reported below for a size that matches no known
    // paper.
    printer.setPaperSize(11);
    for (int code : {0, -1, 256, 9999}) {
        EXPECT_FALSE(printer.setPaperSize(code)) << code;
        EXPECT_EQ(printer.paperSize(), 11) << code;
    }
    printer.setPageSize(
        QPageSize(QSizeF(100, 148.5), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    EXPECT_EQ(printer.paperSize(), 256);
    // B5 (JIS) at 600 dpi: 182 × 257 mm = 516 × 729 points.
    printer.setPaperSize(13);
    EXPECT_EQ(printer.pageWidth(), 4300);
    EXPECT_EQ(printer.pageHeight(), 6075);
}

TEST(PdfPrinter, JobWritesOnePageOfTheChosenPaperWithTheTitle)
{
    // Landscape shows up as swapped page sizes in the finished file: A5 is 420 x 595 points
    // upright and 595 x 420 here.
    struct Case
    {
        int code;
        QPageLayout::Orientation orientation;
        const char* pageSize;
    } cases[] = {
        {9, QPageLayout::Portrait, "595 x 842 pts (A4)"},
        {9, QPageLayout::Landscape, "842 x 595 pts (A4)"},
        {1, QPageLayout::Portrait, "612 x 792 pts (letter)"},
        {11, QPageLayout::Landscape, "595 x 420 pts (A5)"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        PdfPrinter printer;
        ASSERT_TRUE(printer.setPaperSize(c.code));
        printer.setOrientation(c.orientation);
        // The code and orientation in the name give each case its own file, so no case can read
        // the result of an earlier one. The name also holds non-ASCII characters, as a path chosen
        // by a user may.
        const QString path
            = dir.filePath(QStringLiteral("看板 %1-%2.pdf").arg(c.code).arg(int(c.orientation)));
        printer.setOutputFileName(path);
        ASSERT_TRUE(printOnePage(printer, QStringLiteral("Mivro:看板.mvf")))
            << qPrintable(printer.lastError());
        EXPECT_FALSE(printer.printing());
        const auto info = pdfInfo(path);
        EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
        EXPECT_EQ(info.value(QStringLiteral("Page size")), QString::fromUtf8(c.pageSize));
        EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Mivro:看板.mvf"));
        EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Mivro"))) << c.code;
    }
}

TEST(PdfPrinter, NewPageAddsAPage)
{
    QTemporaryDir dir;
    PdfPrinter printer;
    printer.setOutputFileName(dir.filePath(QStringLiteral("two.pdf")));
    ASSERT_TRUE(printer.beginDoc(QStringLiteral("two")));
    printer.canvas().textOut(0, 0, QStringLiteral("one"));
    ASSERT_TRUE(printer.newPage());
    printer.canvas().textOut(0, 0, QStringLiteral("two"));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(pdfInfo(dir.filePath(QStringLiteral("two.pdf"))).value(QStringLiteral("Pages")),
              QStringLiteral("2"));
}

TEST(PdfPrinter, AbortLeavesNoFileAndKeepsAnOldOne)
{
    QTemporaryDir dir;
    PdfPrinter printer;
    const QString fresh = dir.filePath(QStringLiteral("fresh.pdf"));
    printer.setOutputFileName(fresh);
    ASSERT_TRUE(printer.beginDoc(QStringLiteral("aborted")));
    printer.canvas().textOut(0, 0, QStringLiteral("never"));
    printer.abort();
    EXPECT_FALSE(printer.printing());
    EXPECT_FALSE(QFile::exists(fresh));
    // Hidden files are listed too, so a temporary file left behind in this folder would also fail
    // the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    const QString old = dir.filePath(QStringLiteral("old.pdf"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    printer.setOutputFileName(old);
    // An existing file must survive a job that has begun but not finished, so beginDoc may not
    // empty the target.
    ASSERT_TRUE(printer.beginDoc(QStringLiteral("aborted")));
    printer.abort();
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old contents"));
}

TEST(PdfPrinter, JobFailsClearlyWithoutAWritableFile)
{
    PdfPrinter printer;
    // No output file name has been set, which alone is enough to refuse the job and leave an error
    // text.
    EXPECT_FALSE(printer.beginDoc(QStringLiteral("untitled")));
    EXPECT_FALSE(printer.printing());
    EXPECT_FALSE(printer.lastError().isEmpty());

    const QString path = QStringLiteral("/nonexistent-folder/sign.pdf");
    printer.setOutputFileName(path);
    EXPECT_FALSE(printer.beginDoc(QStringLiteral("untitled")));
    EXPECT_FALSE(printer.printing());
    EXPECT_TRUE(printer.lastError().contains(path)) << qPrintable(printer.lastError());

    // No job is open after the failed start, so both calls must report failure.
    EXPECT_FALSE(printer.endDoc());
    EXPECT_FALSE(printer.newPage());
}
