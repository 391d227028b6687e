/*
 * Runs the program as a child process, one export or print verb at a time, and judges it by its
 * exit code, its standard error and the files it leaves. The fixture's mivro() starts the runs and
 * compares the configuration files before and after each of them. Reports are read back into a
 * Profile, PDFs are checked for page size and text, and pictures pixel by pixel. Tests that need a
 * CUPS scheduler or a certain queue skip themselves or drop those cases when it is absent, and
 * adding a queue also takes root.
 */
#include "tests/support/cupsqueues.h"
#include "tests/support/pdfpages.h"
#include "tests/support/programrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file; callers compare the
// result with bytes they expect.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A settings file as sections of keys, names in lower case, values as bytes.
using Profile = QMap<QByteArray, QMap<QByteArray, QByteArray>>;

// Section and key names are lowered, so lookups must use lower case: "[Line01]" followed by
// "Line=#ABC#" is found as profile["line01"]["line"] with the value "#ABC#". A repeated key keeps
// its last value.
Profile readProfile(const QString& path)
{
    Profile profile;
    QByteArray section;
    for (QByteArray line : bytesOf(path).split('\n')) {
        // Splitting at the line feed leaves the carriage return of a CR LF pair on the line; it
        // has to go before the test for the closing bracket.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).toLower();
            // The lookup alone inserts the section, so one without keys is still found by
            // contains().
            profile[section];
        } else if (const qsizetype eq = line.indexOf('='); eq > 0) {
            // Splits at the first equals sign, so a value may hold more of them. A line that
            // starts with one has no name and is passed over.
            profile[section][line.left(eq).toLower()] = line.mid(eq + 1);
        }
    }
    return profile;
}

// Counts the pixels whose grey value is below 128, the darker half of the range; light edge
// smoothing is not counted.
int darkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

const QString BuiltInPdf = QStringLiteral("Mivro PDF");
// A point is 1/72 inch and an inch 25.4 mm, so 297 mm come to about 841.9 points.
constexpr double MillimetresToPoints = 72.0 / 25.4;

// Every run of a verb is checked for leaving the configuration alone: the
// verbs never write the last state.
class ExportVerbs : public ::testing::Test
{
protected:
    // Tests go through this instead of calling the runner directly, so the configuration check
    // comes with the run. EXPECT lets the test go on and still report what the run itself did.
    ProgramRun mivro(const QStringList& arguments)
    {
        const QStringList before = runner.configFiles();
        const ProgramRun run = runner.run(arguments);
        EXPECT_EQ(runner.configFiles(), before) << qPrintable(arguments.join(QLatin1Char(' ')));
        return run;
    }
    QString out(const QString& name) const { return runner.outputPath(name); }

    // GoogleTest makes a new fixture object for each test, so a limit or environment variable set
    // on this runner belongs to one test.
    MivroRunner runner;
};

} // namespace

TEST_F(ExportVerbs, ReportHoldsTheDocumentAndWhatWasMeasured)
{
    const QString report = out(QStringLiteral("sign.inf"));
    const ProgramRun run = mivro({QStringLiteral("--report"), report, QStringLiteral("--printer"), BuiltInPdf,
                                  cliData(QStringLiteral("sign.mvf"))});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // Both profiles are const, so [] on a missing section gives an empty value and adds nothing;
    // the contains() checks further down rely on that.
    const Profile p = readProfile(report);
    const Profile fixture = readProfile(cliData(QStringLiteral("sign.mvf")));

    EXPECT_EQ(p["system"]["program"], "MIVRO");
    // The report names itself by absolute path, while the file section below names the document
    // that was read.
    EXPECT_EQ(p["system"]["filename"], QFileInfo(report).absoluteFilePath().toUtf8());
    // The file given is the document's file, whatever it stores.
    EXPECT_EQ(p["file"]["save"], QFileInfo(cliData(QStringLiteral("sign.mvf"))).absoluteFilePath().toUtf8());
    EXPECT_EQ(p["file"]["file"], "sign.mvf");
    // Read with the window state: the window's place comes back.
    for (const QByteArray key : {"left", "top", "width", "height"})
        EXPECT_EQ(p["form"][key], fixture["form"][key]) << key.constData();
    EXPECT_EQ(p["printer"]["name"], BuiltInPdf.toUtf8());
    EXPECT_EQ(p["printer"]["pixx"], "600");
    EXPECT_EQ(p["printer"]["orientation"], "1");
    EXPECT_EQ(p["paper"]["name"], "9");
    // A4 (842 × 595 points) landscape at 600 dpi, no unprintable margins.
    EXPECT_EQ(p["paper"]["sizex"], "7017");
    // 842 / 72 × 600 is 7016.7 and 595 / 72 × 600 is 4958.3, each taken to the nearest pixel.
    EXPECT_EQ(p["paper"]["sizey"], "4958");
    EXPECT_EQ(p["paper"]["offsetx"], "0");
    EXPECT_EQ(p["memo"]["count"], "3");

    // All lines alike: every line at the smallest fitted size.
    QByteArray size;
    for (const QByteArray section : {"line01", "line02", "line03"}) {
        SCOPED_TRACE(section.constData());
        ASSERT_TRUE(p.contains(section));
        // The text must come back byte for byte as the settings file holds it.
        EXPECT_EQ(p[section]["line"], fixture[section]["line"]);
        for (const QByteArray key : {"length", "x", "y", "fs", "width", "height"})
            EXPECT_TRUE(p[section].contains(key)) << key.constData();
        EXPECT_GT(p[section]["fs"].toInt(), 0);
        EXPECT_GT(p[section]["width"].toInt(), 0);
        // The first line's size becomes the reference that the later lines are compared with.
        if (size.isEmpty())
            size = p[section]["fs"];
        EXPECT_EQ(p[section]["fs"], size);
    }
    // The memo has three lines, so a fourth section would be a leftover.
    EXPECT_FALSE(p.contains("line04"));
}

TEST_F(ExportVerbs, WithoutFileTheLastStateIsReadAndLeftAsItWas)
{
    // Without a last state, the reset document; no last state is left behind.
    const QString png = out(QStringLiteral("reset.png"));
    // No file is named and nothing has been put in the configuration folder yet, so this run has
    // only the defaults to draw, and its picture holds no dark pixel.
    const ProgramRun first = mivro({QStringLiteral("--png"), png});
    EXPECT_EQ(first.exitCode, 0) << qPrintable(first.err);
    EXPECT_EQ(darkPixels(QImage(png)), 0);

    const QString folder = runner.configHome() + QStringLiteral("/mivro");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString lastState = folder + QStringLiteral("/mivro.ini");
    // A document file serves as the last state here, as both use the same sections and keys.
    ASSERT_TRUE(QFile::copy(cliData(QStringLiteral("sign.mvf")), lastState));
    // The bytes are taken after the copy, so the comparison at the end would catch a rewrite even
    // if the file kept its name and size.
    const QByteArray before = bytesOf(lastState);

    const QString report = out(QStringLiteral("last.inf"));
    const ProgramRun run = mivro({QStringLiteral("--report"), report});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    Profile p = readProfile(report);
    EXPECT_EQ(p["memo"]["count"], "3");
    EXPECT_EQ(p["line01"]["line"], readProfile(lastState)["line01"]["line"]);
    EXPECT_EQ(bytesOf(lastState), before);
}

TEST_F(ExportVerbs, PdfIsOnePageOfTheDocumentsPaper)
{
    struct Case
    {
        const char* file;
        QString printer; // empty: the one the file names
        double widthMm;
        double heightMm;
        const char* text;
    };
    // Covers a landscape and a portrait sheet, with a Latin and a Japanese text to find again in
    // the PDF.
    QList<Case> cases{
        {"sign.mvf", {}, 297, 210, "Closed today"},
        {"portrait-a5.mvf", {}, 148, 210, "受付"},
    };
    // A queue with paper of its own still gives the document's paper.
    if (cupstest::schedulerReachable() && cupstest::queueExists(QStringLiteral("PDF")))
        cases.append({"sign.mvf", QStringLiteral("PDF"), 297, 210, "Closed today"});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.printer.toStdString());
        const QString pdf = out(QFileInfo(QString::fromLatin1(c.file)).baseName() + QStringLiteral(".pdf"));
        // Two cases may write the same sign.pdf; without removing it, the result of the first
        // could pass for that of the second.
        QFile::remove(pdf);
        QStringList arguments{QStringLiteral("--pdf"), pdf};
        if (!c.printer.isEmpty())
            arguments << QStringLiteral("--printer") << c.printer;
        // The document's path is appended last, behind the options and their values.
        const ProgramRun run = mivro(arguments << cliData(QString::fromLatin1(c.file)));
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
        const PdfInfo info = pdfInfo(pdf);
        EXPECT_EQ(info.pages, 1);
        // The tolerance of 1.5 points absorbs page sizes in whole points: 148 mm are 419.5 points
        // and 210 mm are 595.3.
        EXPECT_NEAR(info.width, c.widthMm * MillimetresToPoints, 1.5);
        EXPECT_NEAR(info.height, c.heightMm * MillimetresToPoints, 1.5);
        EXPECT_TRUE(pdfText(pdf).contains(QString::fromUtf8(c.text))) << qPrintable(pdfText(pdf));
    }
}

TEST_F(ExportVerbs, PngIsAsWideAsAskedWithThePreviewBoxsProportions)
{
    struct Case
    {
        const char* file;
        QStringList width; // the --width arguments, if any
        int expectedWidth;
        // False where no preview box is that wide (a portrait box grows in
        // steps of at least one pixel from its smallest width, 2): the image
        // is then the box scaled.
        bool exactBox = true;
    };
    // The first row gives no --width and so checks the default of 800. The last asks for a single
    // pixel, narrower than the smallest box.
    const QList<Case> cases{
        {"sign.mvf", {}, 800},
        {"sign.mvf", {QStringLiteral("--width"), QStringLiteral("123")}, 123},
        {"portrait-a5.mvf", {QStringLiteral("--width"), QStringLiteral("300")}, 300},
        {"portrait-a5.mvf", {QStringLiteral("--width"), QStringLiteral("1")}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.expectedWidth));
        const QString file = cliData(QString::fromLatin1(c.file));
        // The sheet in printer pixels, as the report gives it.
        const QString report = out(QStringLiteral("sheet.inf"));
        // The report runs on the same printer as the picture below, so both describe the same
        // sheet.
        ASSERT_EQ(mivro({QStringLiteral("--report"), report, QStringLiteral("--printer"), BuiltInPdf, file})
                      .exitCode,
                  0);
        Profile sheet = readProfile(report);
        // Kept as double so that the proportion below is not cut by integer division. For a sheet
        // of 7017 × 4958 and a width of 800, 800 / 7017 × 4958 is 565.26; adding 0.9 and rounding
        // to the nearest gives a height of 566. For a portrait sheet the height is the long side,
        // so the check runs the other way and works out the width from the height found.
        const double sheetWidth = sheet["paper"]["sizex"].toInt();
        const double sheetHeight = sheet["paper"]["sizey"].toInt();
        ASSERT_GT(sheetWidth * sheetHeight, 0);

        const QString png = out(QStringLiteral("preview.png"));
        // All the cases write the same name, so a picture left by the case before must not be
        // mistaken for this one's.
        QFile::remove(png);
        const ProgramRun run
            = mivro(QStringList{QStringLiteral("--png"), png, QStringLiteral("--printer"), BuiltInPdf}
                    << c.width << file);
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), c.expectedWidth);
        // The box's long side is the panel's width less its border, the
        // other side that times the sheet's proportion, rounded up.
        if (!c.exactBox)
            EXPECT_GE(image.height(), 1);
        else if (sheetWidth >= sheetHeight)
            EXPECT_EQ(image.height(), std::nearbyint(c.expectedWidth / sheetWidth * sheetHeight + 0.9));
        else
            EXPECT_EQ(std::nearbyint(image.height() / sheetHeight * sheetWidth + 0.9), c.expectedWidth)
                << image.height();
        // The picture of one pixel has no separate corner and text to look at, so colours are
        // checked on the larger ones only.
        if (c.expectedWidth >= 100) {
            EXPECT_EQ(qGray(image.pixel(0, 0)), 255) << "the sheet is white";
            EXPECT_GT(darkPixels(image), 0) << "the text is drawn";
        }
    }
}

// A sign without colour is written in grey levels, the same picture in less;
// a coloured one keeps its colours, also where a large picture is drawn a
// band of rows at a time and the first colour lies far below its top.
TEST_F(ExportVerbs, PngOfAGreySignIsInGreyLevels)
{
    // Writes a small settings file with the common header and returns its path. The lambda returns
    // a value, so the open is checked with EXPECT; ASSERT would not compile here.
    const auto sign = [this](const QString& name, const QByteArray& text) {
        const QString path = out(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[System]\r\nProgram=MIVRO\r\nVersion=4.3\r\n" + text);
        return path;
    };
    // Here the colour belongs to the font of the whole document, so the single line is drawn in
    // it.
    const QString red = sign(QStringLiteral("red.mvf"),
                             "[Font]\r\nColor=clRed\r\n[Memo]\r\nCount=1\r\n[Line01]\r\nLine=#Sale#\r\n");
    // Only the section of the third line carries a colour, so the two lines above it stay without
    // one and the top of the picture gives no hint of what follows.
    const QString lastRed
        = sign(QStringLiteral("last-red.mvf"),
               "[Memo]\r\nCount=3\r\n[Line01]\r\nLine=#Sale#\r\n[Line02]\r\nLine=#Today#\r\n"
               "[Line03]\r\nLine=#Only#\r\n[LineFont]\r\nMode=1\r\nRowcount=4\r\n"
               "[Lfont03]\r\nFontColor=9\r\n");
    struct Case
    {
        QString file;
        bool grey;
        int width;
    };
    const QString grey = cliData(QStringLiteral("sign.mvf"));
    // A width of 0 means that --width is left out. Grey and coloured signs are each tried at the
    // default width and at 2400.
    const Case cases[] = {{grey, true, 0}, {red, false, 0}, {grey, true, 2400}, {lastRed, false, 2400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " " + std::to_string(c.width));
        const QString png = out(QStringLiteral("picture.png"));
        QStringList args{QStringLiteral("--png"), png, QStringLiteral("--printer"), BuiltInPdf};
        if (c.width > 0)
            args << QStringLiteral("--width") << QString::number(c.width);
        const ProgramRun run = mivro(args << c.file);
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        if (c.width > 0) {
            EXPECT_EQ(image.width(), c.width);
        }
        // The first check looks at the colours of the pixels, the second at how the picture was
        // stored: a colour picture that happens to show only greys would pass the one and fail the
        // other.
        EXPECT_EQ(image.isGrayscale(), c.grey);
        EXPECT_EQ(image.format() == QImage::Format_Grayscale8, c.grey);
        int reddish = 0;
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // A grey pixel has equal channels and can't pass this margin, while pure red, 255
                // against 0, does. The comparison adds 1 or 0 to the count.
                reddish += qRed(p) > qGreen(p) + 64;
                dark += qGray(p) < 128;
            }
        EXPECT_GT(dark, 0);
        // A coloured sign must show at least one reddish pixel and a grey one none, so a picture
        // that lost its colour fails even if its format is right.
        EXPECT_EQ(reddish > 0, !c.grey);
    }
}

// The same outcome is expected of a file that is not there and of one whose content is refused,
// whichever verb asks for it.
TEST_F(ExportVerbs, FileThatCannotBeReadExitsWithOne)
{
    for (const char* name : {"bad-color.mvf", "no-such-file.mvf"}) {
        const QString file = cliData(QString::fromLatin1(name));
        for (const QString& verb :
             {QStringLiteral("--report"), QStringLiteral("--pdf"), QStringLiteral("--png")}) {
            SCOPED_TRACE(std::string(name) + " " + verb.toStdString());
            // The name is shared by all the runs, which works because none of them may leave a
            // file there.
            const QString output = out(QStringLiteral("out"));
            const ProgramRun run = mivro({verb, output, file});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.contains(QStringLiteral("ファイルを開けませんでした！")))
                << qPrintable(run.err);
            EXPECT_TRUE(run.err.contains(file)) << qPrintable(run.err);
            EXPECT_FALSE(QFileInfo::exists(output));
        }
    }
}

TEST_F(ExportVerbs, OutputThatCannotBeWrittenExitsWithOne)
{
    // The folder in this path is never made; the last check of the loop also shows that the
    // program did not create it to get its output written.
    const QString missingFolder = out(QStringLiteral("no-such-folder/out"));
    for (const QString& verb :
         {QStringLiteral("--report"), QStringLiteral("--pdf"), QStringLiteral("--png")}) {
        SCOPED_TRACE(verb.toStdString());
        const ProgramRun run = mivro({verb, missingFolder, cliData(QStringLiteral("sign.mvf"))});
        EXPECT_EQ(run.exitCode, 1);
        // Only the presence of a message matters here; its wording is checked in the next test.
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(missingFolder));
    }
}

TEST_F(ExportVerbs, OutputThatCannotBeWrittenIsNamedWithTheReason)
{
    // An existing folder serves as an output path that can't be opened as a file, next to the path
    // whose parent folder is missing.
    const QString folder = out(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct
    {
        QString output;
        QString reason;
    } cases[]{
        {out(QStringLiteral("no-such-folder/out")), QStringLiteral("No such file or directory")},
        {folder, QStringLiteral("Filename refers to a directory")},
    };
    for (const auto& c : cases) {
        for (const QString& verb :
             {QStringLiteral("--report"), QStringLiteral("--pdf"), QStringLiteral("--png")}) {
            SCOPED_TRACE((verb + QLatin1Char(' ') + c.output).toStdString());
            const ProgramRun run = mivro({verb, c.output, cliData(QStringLiteral("sign.mvf"))});
            EXPECT_EQ(run.exitCode, 1);
            // The message must hold both the path the user gave and the cause, so that it can be
            // acted on.
            EXPECT_TRUE(run.err.contains(c.output)) << qPrintable(run.err);
            EXPECT_TRUE(run.err.contains(c.reason)) << qPrintable(run.err);
        }
    }
    // After three failed verbs the folder must still be a folder, neither removed nor replaced by
    // an output.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(ExportVerbs, OutputThatDoesNotFitOnTheDiskLeavesTheOldFile)
{
    // A limit of 512 bytes stands in for a full disk. It only works while each of the three
    // outputs for this sign is larger than that.
    runner.setFileSizeLimit(512);
    for (const QString& verb :
         {QStringLiteral("--report"), QStringLiteral("--pdf"), QStringLiteral("--png")}) {
        SCOPED_TRACE(verb.toStdString());
        // The verb becomes part of the name, such as "old--pdf", so each verb has an old file of
        // its own.
        const QString output = out(QStringLiteral("old") + verb);
        {
            // The inner block closes the file, and so flushes its three bytes, before the program
            // is started.
            QFile old(output);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const ProgramRun run = mivro({verb, output, cliData(QStringLiteral("sign.mvf"))});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(output)) << qPrintable(run.err);
        // The write has failed midway, yet the old content must be whole: neither cut short nor
        // mixed with new bytes.
        EXPECT_EQ(bytesOf(output), QByteArray("old"));
    }
}

// An empty text is an error for --pdf, with a warning and no file, but not for --png, which
// succeeds with a sheet that has no dark pixels.
TEST_F(ExportVerbs, EmptyTextIsNotPrinted)
{
    const QString pdf = out(QStringLiteral("empty.pdf"));
    const ProgramRun run = mivro({QStringLiteral("--pdf"), pdf, cliData(QStringLiteral("empty-text.mvf"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("テキストがありません！"))) << qPrintable(run.err);
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // The preview of an empty text is the bare sheet.
    const QString png = out(QStringLiteral("empty.png"));
    const ProgramRun preview
        = mivro({QStringLiteral("--png"), png, cliData(QStringLiteral("empty-text.mvf"))});
    EXPECT_EQ(preview.exitCode, 0) << qPrintable(preview.err);
    EXPECT_EQ(darkPixels(QImage(png)), 0);
}

TEST_F(ExportVerbs, PrintWaitsUntilTheQueueHasTheJob)
{
    const QString queue = QStringLiteral("PDF");
    if (!cupstest::schedulerReachable() || !cupstest::queueExists(queue))
        GTEST_SKIP() << "no CUPS scheduler with the queue " << queue.toStdString();

    // A real job goes to the queue here, so the test needs more than a running scheduler: the
    // queue must exist under this very name.
    const ProgramRun run = mivro(
        {QStringLiteral("--print"), QStringLiteral("--printer"), queue, cliData(QStringLiteral("sign.mvf"))});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // The counter goes by lines of text; sign.mvf has three, so it runs from 1 to 3.
    for (const char* counter : {"1 / 3 行", "2 / 3 行", "3 / 3 行"})
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(counter))) << counter << qPrintable(run.err);

    // The job is listed (pending, printing or done) the moment the program ends.
    const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("PDF-(\\d+)")).match(run.err);
    // The message names the job as queue and number: from "PDF-17" the group takes 17, the id
    // looked for in the queue's list.
    ASSERT_TRUE(id.hasMatch()) << qPrintable(run.err);
    bool listed = false;
    // Other jobs may stand in the same queue, so the title is checked only on the job with the id
    // just printed.
    for (const cupstest::Job& job : cupstest::jobsOf(queue)) {
        if (job.id == id.captured(1).toInt()) {
            listed = true;
            EXPECT_EQ(job.title, QStringLiteral("Mivro:sign.mvf"));
        }
    }
    EXPECT_TRUE(listed);
}

TEST_F(ExportVerbs, PrintOnThePrinterThatWritesFilesAsksForPdf)
{
    const ProgramRun run = mivro({QStringLiteral("--print"), QStringLiteral("--printer"), BuiltInPdf,
                                  cliData(QStringLiteral("sign.mvf"))});
    EXPECT_EQ(run.exitCode, 1);
    // The built-in printer needs a file name, which --print doesn't take; the message has to point
    // to the verb that does.
    EXPECT_TRUE(run.err.contains(QStringLiteral("--pdf"))) << qPrintable(run.err);
}

TEST_F(ExportVerbs, PrinterProblemsAreToldInJapanese)
{
    if (!cupstest::schedulerReachable())
        GTEST_SKIP() << "no CUPS scheduler";
    const QString sign = cliData(QStringLiteral("sign.mvf"));

    const ProgramRun unknown = mivro(
        {QStringLiteral("--print"), QStringLiteral("--printer"), QStringLiteral("No such printer"), sign});
    // An unknown printer name ends with 2, unlike the 1 of a printer that exists but refuses the
    // job.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("プリンタ「No such printer」が見つかりません")))
        << qPrintable(unknown.err);

    // A stopped queue takes the job and keeps it; the user is told why nothing comes out.
    if (geteuid() != 0)
        return;
    // From here on the test needs root to add a queue. The unknown printer above has been checked
    // for any user by then, hence a plain return and not a skip.
    const cupstest::TemporaryQueue queue(QStringLiteral("drv:///sample.drv/laserjet.ppd"));
    ASSERT_TRUE(queue.ok());
    const ProgramRun stopped
        = mivro({QStringLiteral("--print"), QStringLiteral("--printer"), queue.name(), sign});
    EXPECT_EQ(stopped.exitCode, 0) << qPrintable(stopped.err);
    EXPECT_TRUE(stopped.err.contains(QStringLiteral("プリンタ「%1」は停止しています").arg(queue.name())))
        << qPrintable(stopped.err);

    // The same queue now turns jobs away. A stopped queue still accepts the job, so that run ends
    // with 0 and a notice, whereas this one must end with 1.
    ASSERT_TRUE(cupstest::run(QStringLiteral("cupsreject"), {queue.name()}));
    const ProgramRun refused
        = mivro({QStringLiteral("--print"), QStringLiteral("--printer"), queue.name(), sign});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(
        refused.err.contains(QStringLiteral("プリンタ「%1」は印刷を受け付けていません").arg(queue.name())))
        << qPrintable(refused.err);
}

TEST_F(ExportVerbs, SchedulerThatDoesNotAnswerIsNamed)
{
    // CUPS clients take the server's address from this variable. It names a socket that nobody has
    // created, so the scheduler appears dead whether or not the machine runs one.
    runner.setEnvironmentVariable(QStringLiteral("CUPS_SERVER"), out(QStringLiteral("no-scheduler.sock")));
    const QString sign = cliData(QStringLiteral("sign.mvf"));
    // Printing needs the service and fails, with or without a named printer. Listing printers
    // still ends with 0, but the notice has to appear there too.
    const struct
    {
        QStringList arguments;
        int exitCode;
    } cases[]{
        {{QStringLiteral("--print"), QStringLiteral("--printer"), QStringLiteral("PDF"), sign}, 1},
        {{QStringLiteral("--print"), sign}, 1},
        {{QStringLiteral("--list-printers")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = mivro(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.err);
        EXPECT_TRUE(run.err.contains(QStringLiteral("印刷サービス（CUPS）が応答し"))) << qPrintable(run.err);
    }
}

namespace {

// An ASSERT that fails here ends only this helper. The failure is recorded, but the calling test
// runs on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A PostScript printer on A4 with the LaserJet's unprintable strips (18
// points left and right, 36 top and bottom) printing at this resolution.
QByteArray draftPpd(const QByteArray& resolution)
{
    // The strips follow from the imageable area "18 36 577 806" on a page of 595 × 842: 595 − 577
    // leaves 18 at the right and 842 − 806 leaves 36 at the top. The resolution goes in twice, as
    // the default and as the one choice offered.
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
           "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"DRAFT.PPD\"\n"
           "*Manufacturer: \"Mivro\"\n*Product: \"(Draft)\"\n*ModelName: \"Mivro Draft\"\n"
           "*ShortNickName: \"Mivro Draft\"\n*NickName: \"Mivro Draft\"\n*PSVersion: \"(3010.000) 0\"\n"
           "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
           "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
           "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
           "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
           "*CloseUI: *PageSize\n*OpenUI *PageRegion/Media Size: PickOne\n"
           "*OrderDependency: 10 AnySetup *PageRegion\n*DefaultPageRegion: A4\n"
           "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
           "*CloseUI: *PageRegion\n*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 36 577 806\"\n"
           "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n"
           "*OpenUI *Resolution/Resolution: PickOne\n*OrderDependency: 20 AnySetup *Resolution\n"
           "*DefaultResolution: "
        + resolution + "\n*Resolution " + resolution + "/" + resolution + ": \"\"\n*CloseUI: *Resolution\n";
}

// The index of a printer in the program's list.
int printerIndex(MivroRunner& runner, const QString& name)
{
    // Each line holds fields parted by tabs, the index first and the name second. The name must
    // match in full, and −1 tells the caller that no line had it.
    const QStringList lines = runner.run({QStringLiteral("--list-printers")}).out.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.section(QLatin1Char('\t'), 1, 1) == name)
            return line.section(QLatin1Char('\t'), 0, 0).toInt();
    }
    return -1;
}

} // namespace

// On a printer whose pixels are twice as wide as high, the letters are as
// wide on paper as on any other: the fitted size is the same.
TEST_F(ExportVerbs, TextKeepsItsProportionsOnAPrinterWithOblongPixels)
{
    if (!cupstest::schedulerReachable())
        GTEST_SKIP() << "no CUPS scheduler";
    if (geteuid() != 0)
        GTEST_SKIP() << "adding a queue takes an administrator";
    const QString sign = out(QStringLiteral("abc.mvf"));
    // Without a printer index in the file, the queue comes from --printer alone, and the same sign
    // can be fitted on both queues.
    writeBytes(sign,
               "[Printer]\r\nOrientation=1\r\n[Paper]\r\nName=9\r\n[Hani]\r\nHani=1\r\n"
               "[Memo]\r\nCount=1\r\n[Line01]\r\nLine=#ABC#\r\n");

    struct Fitted
    {
        Profile report;
        int size = 0;
        int width = 0;
    };
    // Sets up a queue with the given resolution, reports the sign on it and takes the fitted size
    // and width of its only line. The resolution is part of the names of the PPD, the queue and
    // the report, which keeps the two calls apart.
    const auto fitted = [&](const QByteArray& resolution) {
        Fitted f;
        const QString ppd = out(QStringLiteral("draft-%1.ppd").arg(QString::fromLatin1(resolution)));
        writeBytes(ppd, draftPpd(resolution));
        const cupstest::TemporaryQueue queue(cupstest::TemporaryQueue::PpdFile{ppd},
                                             QStringLiteral("-") + QString::fromLatin1(resolution));
        EXPECT_TRUE(queue.ok()) << resolution.constData();
        const QString report = out(QStringLiteral("abc-%1.inf").arg(QString::fromLatin1(resolution)));
        const ProgramRun run
            = mivro({QStringLiteral("--report"), report, QStringLiteral("--printer"), queue.name(), sign});
        EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
        f.report = readProfile(report);
        f.size = f.report["line01"]["fs"].toInt();
        f.width = f.report["line01"]["width"].toInt();
        return f;
    };
    const Fitted square = fitted("300dpi");
    // Not const, because the lookups below go through the non-const operator of its report.
    Fitted oblong = fitted("600x300dpi");
    EXPECT_EQ(oblong.report["printer"]["pixx"], "600");
    EXPECT_EQ(oblong.report["printer"]["pixy"], "300");
    // The size is a divisor in the last check, so a report without it must end the test here.
    ASSERT_GT(square.size, 0);
    // Rounding may move the size by one step. The check below divides that step out: were the
    // sizes 100 and 101 and the widths 3000 and 6060, then 6060 / 3000 × 100 / 101 gives exactly
    // 2.
    EXPECT_NEAR(oblong.size, square.size, 1);
    // The same letters take twice as many pixels across.
    EXPECT_NEAR(double(oblong.width) / square.width * square.size / oblong.size, 2.0, 0.02);
}

// --printer onto a queue with wider unprintable strips: the sizes of the
// file are held to that queue's limits before the sheet is laid out.
TEST_F(ExportVerbs, PrinterGivenOnTheCommandLineBringsItsOwnLimits)
{
    if (!cupstest::schedulerReachable())
        GTEST_SKIP() << "no CUPS scheduler";
    if (geteuid() != 0)
        GTEST_SKIP() << "adding a queue takes an administrator";
    const cupstest::TemporaryQueue queue(QStringLiteral("drv:///sample.drv/laserjet.ppd"));
    ASSERT_TRUE(queue.ok());
    // The built-in printer's place in the list depends on the queues of the machine, so its index
    // is looked up and not written down.
    const int builtIn = printerIndex(runner, BuiltInPdf);
    ASSERT_GE(builtIn, 0);
    // Laid out on the built-in printer, which prints to the edges, at 999 mm.
    const QString sign = out(QStringLiteral("big.mvf"));
    // A width and height of 999 lie beyond any A4 sheet, so whichever limit applies becomes
    // visible in the report.
    writeBytes(sign,
               "[Printer]\r\nIndex=" + QByteArray::number(builtIn)
                   + "\r\nOrientation=1\r\n[Paper]\r\nName=9\r\n[Hani]\r\nHani=3\r\nWidth=999\r\n"
                     "Height=999\r\nCenter=0\r\n[Memo]\r\nCount=1\r\n[Line01]\r\nLine=#ABC#\r\n");

    const QString report = out(QStringLiteral("big.inf"));
    const ProgramRun run
        = mivro({QStringLiteral("--report"), report, QStringLiteral("--printer"), queue.name(), sign});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // Not const, so the lookups below work in place on this copy of the report.
    Profile p = readProfile(report);
    // A4 landscape within the strips: 297 − 2 × 12.7 mm by 210 − 2 × 6.35 mm,
    // truncated.
    EXPECT_EQ(p["hani"]["w"], "0-271");
    // 297 − 25.4 is 271.6 and 210 − 12.7 is 197.3; cutting the fractions gives the upper limits
    // 271 and 197, and the 999 of the file is brought down to them.
    EXPECT_EQ(p["hani"]["h"], "0-197");
    EXPECT_EQ(p["hani"]["width"], "271");
    EXPECT_EQ(p["hani"]["height"], "197");
    // Laid out at that size: 271 and 197 mm at the queue's 300 dpi, not the
    // whole printable area that the built-in printer's 297 mm would give.
    EXPECT_EQ(p["paper"]["px2"].toInt() - p["paper"]["px"].toInt(), 3201);
    // 271 / 25.4 × 300 is 3200.8 and 197 / 25.4 × 300 is 2326.8, rounded to 3201 and 2327. The
    // whole printable area would be 770 × 559 points, or about 3208 × 2329 pixels, close enough
    // that only exact numbers tell the two apart.
    EXPECT_EQ(p["paper"]["py2"].toInt() - p["paper"]["py"].toInt(), 2327);
}

// A file whose printer this machine lacks is printed on the default printer,
// and standard error says so.
TEST_F(ExportVerbs, APrinterThatIsGoneIsToldOnStandardError)
{
    const QString sign = out(QStringLiteral("elsewhere.mvf"));
    // The index 999 is meant to lie past the end of any real printer list.
    writeBytes(sign, "[Printer]\r\nIndex=999\r\n[Memo]\r\nCount=1\r\n[Line01]\r\nLine=#ABC#\r\n");
    const QString report = out(QStringLiteral("elsewhere.inf"));
    const ProgramRun run = mivro({QStringLiteral("--report"), report, sign});
    // A missing printer is worth a notice but is no failure: the run ends with 0 and the report is
    // written.
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(QStringLiteral("前回のプリンタ"))) << qPrintable(run.err);
    EXPECT_TRUE(QFile::exists(report));

    // With a printer of its own, the file's printer does not matter.
    const ProgramRun named
        = mivro({QStringLiteral("--report"), report, QStringLiteral("--printer"), BuiltInPdf, sign});
    EXPECT_EQ(named.exitCode, 0) << qPrintable(named.err);
    // The notice must be gone once --printer decides, although the file still names index 999.
    EXPECT_FALSE(named.err.contains(QStringLiteral("前回のプリンタ"))) << qPrintable(named.err);
}
