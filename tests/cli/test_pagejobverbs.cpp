// --tiles, --overlap and --each on the command line.
#include "app/commandline.h"
#include "platform/textcodec.h"
#include "tests/support/outputfiles.h"
#include "tests/support/pdfpages.h"
#include "tests/support/programrun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Puts the program's name in front, because the parser takes the whole argument list: "--tiles",
// "2x2" becomes mivro, --tiles, 2x2.
QStringList args(std::initializer_list<const char*> list)
{
    QStringList result{QStringLiteral("mivro")};
    for (const char* a : list)
        result.append(QString::fromUtf8(a));
    return result;
}

// An inch is 25.4 mm or 72 points, so the 297 mm of an A4 sheet are 841.9 points and its 210 mm
// are 595.3.
constexpr double MillimetresToPoints = 72.0 / 25.4;

} // namespace

TEST(PageJobOptions, ParseOnlyWithAPageVerb)
{
    struct Case
    {
        std::initializer_list<const char*> arguments;
        // The fields after this one are compared only when it is true; for a refused command line
        // they are not read.
        bool ok;
        const char* tiles;
        int overlap;
        const char* each;
    };
    // The accepted cases also show the defaults, an overlap of 10 and empty strings, and that
    // --print can do without a document. Of the refused ones, --tiles fails with --png, without a
    // verb, with A4, with a zero count and together with --each. --overlap needs --tiles and takes
    // 0 but neither -1 nor 51, while --each needs a document and does not go with --report.
    const Case cases[] = {
        {{"--pdf", "a.pdf", "--tiles", "2x2", "s.mvf"}, true, "2x2", 10, ""},
        {{"--print", "--tiles", "A2", "--overlap", "0"}, true, "A2", 0, ""},
        {{"--pdf", "a.pdf", "--each", "l.txt", "s.mvf"}, true, "", 10, "l.txt"},
        {{"--png", "a.png", "--tiles", "2x2"}, false, "", 0, ""},
        {{"--tiles", "2x2"}, false, "", 0, ""},
        {{"--pdf", "a.pdf", "--tiles", "A4"}, false, "", 0, ""},
        {{"--pdf", "a.pdf", "--tiles", "0x2"}, false, "", 0, ""},
        {{"--pdf", "a.pdf", "--overlap", "5"}, false, "", 0, ""},
        {{"--pdf", "a.pdf", "--tiles", "2x2", "--overlap", "51"}, false, "", 0, ""},
        {{"--pdf", "a.pdf", "--tiles", "2x2", "--overlap", "-1"}, false, "", 0, ""},
        {{"--pdf", "a.pdf", "--each", "l.txt"}, false, "", 0, ""},
        {{"--report", "r.inf", "--each", "l.txt", "s.mvf"}, false, "", 0, ""},
        {{"--pdf", "a.pdf", "--each", "l.txt", "--tiles", "2x2", "s.mvf"}, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        const QStringList arguments = args(c.arguments);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ParsedCommandLine parsed = parseCommandLine(arguments);
        // Stops the test at a wrong status, since the options of a command line that was not
        // parsed say nothing.
        ASSERT_EQ(parsed.status == ParsedCommandLine::Status::Ok, c.ok) << qPrintable(parsed.message);
        if (!c.ok) {
            EXPECT_TRUE(parsed.message.startsWith(QStringLiteral("mivro: ")));
            continue;
        }
        EXPECT_EQ(parsed.options.tiles, QString::fromUtf8(c.tiles));
        EXPECT_EQ(parsed.options.overlap, c.overlap);
        EXPECT_EQ(parsed.options.each, QString::fromUtf8(c.each));
    }
}

TEST(PageJobVerbs, TilesGiveOnePagePerSheetOfTheDocumentsPaper)
{
    const MivroRunner runner;
    struct Case
    {
        const char* tiles;
        // Zero leaves the exact number open and asks for more than four. Without overlap, 841 /
        // 297 and 594 / 210 are both 2.83, so A1 takes at least three sheets each way.
        int pages;
    };
    // sign.mvf is A4 landscape: A1 (841 × 594 mm) takes more sheets than 2 × 2.
    for (const Case c : {Case{"2x2", 4}, Case{"3x1", 3}, Case{"A1", 0}}) {
        SCOPED_TRACE(c.tiles);
        const QString pdf = runner.outputPath(QStringLiteral("tiles.pdf"));
        // Removes the file of the preceding case, so that its pages cannot pass for those of this
        // run.
        QFile::remove(pdf);
        const ProgramRun run
            = runner.run({QStringLiteral("--pdf"), pdf, QStringLiteral("--tiles"),
                          QString::fromLatin1(c.tiles), cliData(QStringLiteral("sign.mvf"))});
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
        const PdfInfo info = pdfInfo(pdf);
        if (c.pages > 0)
            EXPECT_EQ(info.pages, c.pages);
        else
            EXPECT_GT(info.pages, 4);
        // The sheets stay A4 landscape whatever the size of the whole. The tolerance of 1.5 points
        // is about half a millimetre.
        EXPECT_NEAR(info.width, 297 * MillimetresToPoints, 1.5);
        EXPECT_NEAR(info.height, 210 * MillimetresToPoints, 1.5);
    }
}

TEST(PageJobVerbs, EachBlockOfTheListIsAPage)
{
    const MivroRunner runner;
    const QString list = runner.outputPath(QStringLiteral("names.txt"));
    // Empty lines part the blocks, and two in a row make no blank page. The blocks are Taro
    // Yamada, then Hanako Suzuki with Sales, then Ichiro Tanaka: three pages for four texts.
    outputfiles::writeFile(list,
                           TextCodec::encode(QStringLiteral("Taro Yamada\r\n\r\nHanako Suzuki\r\nSales\r\n"
                                                            "\r\n\r\nIchiro Tanaka\r\n"),
                                             TextEncoding::Cp932));
    const QString pdf = runner.outputPath(QStringLiteral("plates.pdf"));
    const ProgramRun run = runner.run(
        {QStringLiteral("--pdf"), pdf, QStringLiteral("--each"), list, cliData(QStringLiteral("sign.mvf"))});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(pdfInfo(pdf).pages, 3);
    const QString text = pdfText(pdf);
    for (const char* name : {"Taro Yamada", "Hanako Suzuki", "Sales", "Ichiro Tanaka"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name << qPrintable(text);
    // The template's own text is on no page.
    EXPECT_FALSE(text.contains(QStringLiteral("Closed today")));
}

TEST(PageJobVerbs, ListThatIsMissingOrEmptyExitsWithOne)
{
    const MivroRunner runner;
    const QString empty = runner.outputPath(QStringLiteral("empty.txt"));
    // A line of two spaces counts as empty, so this file can be opened and has bytes but gives no
    // block. It has to fail with a message other than that for an absent file.
    outputfiles::writeFile(empty, QByteArray("\r\n  \r\n"));
    struct Case
    {
        QString list;
        const char* says;
    };
    for (const Case& c :
         {Case{runner.outputPath(QStringLiteral("absent.txt")), "一覧ファイルを開けませんでした！"},
          Case{empty, "一覧に印刷するテキストがありません！"}}) {
        SCOPED_TRACE(c.says);
        const QString pdf = runner.outputPath(QStringLiteral("none.pdf"));
        const ProgramRun run = runner.run({QStringLiteral("--pdf"), pdf, QStringLiteral("--each"), c.list,
                                           cliData(QStringLiteral("sign.mvf"))});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << qPrintable(run.err);
        // The list has to be found wanting before the PDF is created; both cases use the same
        // path.
        EXPECT_FALSE(QFile::exists(pdf));
    }
}
