/*
 * Runs the verbs that write the color and font samples and reads the PDF back for its page count,
 * its page size in points and its text. The page count of the font sample depends on the machine,
 * so it is worked out from the fonts that --list-fonts gives there. Exit codes tell the failures
 * apart: 2 for wrong arguments, 1 for an output that cannot be written.
 */
#include "tests/support/pdfpages.h"
#include "tests/support/programrun.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Takes each line of the listing as one font. Skipping empty parts keeps the final line end from
// counting as one more.
int fontCount(const MivroRunner& runner)
{
    const ProgramRun run = runner.run({QStringLiteral("--list-fonts")});
    return int(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

} // namespace

TEST(SampleVerbs, ColorSampleIsOneLandscapeA4PageWithEveryName)
{
    MivroRunner runner;
    const QString pdf = runner.outputPath(QStringLiteral("colors.pdf"));
    // The names are compared after the run, as printing a sample must not add or remove a
    // configuration file.
    const QStringList before = runner.configFiles();
    const ProgramRun run = runner.run({QStringLiteral("--color-sample"), pdf});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(runner.configFiles(), before);

    const PdfInfo info = pdfInfo(pdf);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.width, 842, 1.5);
    EXPECT_NEAR(info.height, 595, 1.5);
    const QString text = pdfText(pdf);
    for (const char* word : {"色見本 [Mivro PDF]", "600X600dpi", "黒色", "clBlack", "白色", "clWhite", "透過",
                             "bsClear", "bsSolid"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << qPrintable(text);
}

TEST(SampleVerbs, FontSampleHoldsEveryFontOnAsManyPagesAsItNeeds)
{
    MivroRunner runner;
    const int fonts = fontCount(runner);
    ASSERT_GT(fonts, 0);
    struct Case
    {
        QStringList options;
        const char* sample;
        // At 600 dpi the 72 points of the second case are 72 * 600 / 72 = 600 pixels.
        int lineHeight; // pixels at 600 dpi
    };
    const Case cases[] = {
        {{}, "Aa12", 189},
        {{QStringLiteral("--text"), QStringLiteral("看板XYZ"), QStringLiteral("--size"),
          QStringLiteral("72")},
         "看板XYZ",
         600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        const QString pdf = runner.outputPath(QStringLiteral("fonts.pdf"));
        const ProgramRun run = runner.run(QStringList{QStringLiteral("--font-sample"), pdf} + c.options);
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
        const PdfInfo info = pdfInfo(pdf);
        // A4 portrait, 7016 pixels high at 600 dpi: a line every L + L / 5.
        EXPECT_NEAR(info.height, 842, 1.5);
        // The last line of a page needs only its own height, not the gap below it, hence the 1
        // added to the quotient. A height of 189 gives a pitch of 226 and 6827 / 226 + 1 = 31
        // lines; 600 gives 720 and 6416 / 720 + 1 = 9.
        const int pitch = c.lineHeight + c.lineHeight / 5;
        const int perPage = (7016 - c.lineHeight) / pitch + 1;
        // Rounds up, so a page begun counts in full: 100 fonts at 31 a page make 130 / 31 = 4
        // pages.
        EXPECT_EQ(info.pages, (fonts + perPage - 1) / perPage);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.sample))) << qPrintable(text.left(400));
        EXPECT_TRUE(text.contains(QStringLiteral("IPAGothic"))) << qPrintable(text.left(400));
    }
}

TEST(SampleVerbs, WrongUseExitsWithTwoAndAnOutputThatCannotBeWrittenWithOne)
{
    MivroRunner runner;
    const QString pdf = runner.outputPath(QStringLiteral("x.pdf"));
    // Covers a missing path, options that belong to another verb, sizes of 0, 501 and no number, a
    // document too many and two verbs at once.
    const QStringList wrong[] = {
        {QStringLiteral("--color-sample")},
        {QStringLiteral("--color-sample"), pdf, QStringLiteral("--text"), QStringLiteral("A")},
        {QStringLiteral("--pdf"), pdf, QStringLiteral("--size"), QStringLiteral("20")},
        {QStringLiteral("--font-sample"), pdf, QStringLiteral("--size"), QStringLiteral("0")},
        {QStringLiteral("--font-sample"), pdf, QStringLiteral("--size"), QStringLiteral("501")},
        {QStringLiteral("--font-sample"), pdf, QStringLiteral("--size"), QStringLiteral("big")},
        {QStringLiteral("--font-sample"), pdf, QStringLiteral("--printer"), QStringLiteral("Mivro PDF")},
        {QStringLiteral("--color-sample"), pdf, QStringLiteral("sign.mvf")},
        {QStringLiteral("--color-sample"), pdf, QStringLiteral("--font-sample"), pdf},
    };
    for (const QStringList& arguments : wrong) {
        const ProgramRun run = runner.run(arguments);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(arguments.join(QLatin1Char(' ')));
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("mivro: "))) << qPrintable(run.err);
    }
    // All the wrong calls that name an output share this path, so one look after the loop covers
    // them.
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // The arguments are right here and only the folder is missing, so the exit code is 1.
    const QString unwritable = runner.outputPath(QStringLiteral("no-such-folder/x.pdf"));
    for (const char* verb : {"--color-sample", "--font-sample"}) {
        const ProgramRun run = runner.run({QString::fromLatin1(verb), unwritable});
        EXPECT_EQ(run.exitCode, 1) << verb;
        EXPECT_FALSE(run.err.isEmpty()) << verb;
    }
}

TEST(SampleVerbs, HelpNamesThem)
{
    const ProgramRun help = MivroRunner().run({QStringLiteral("--help")});
    for (const char* option : {"--color-sample", "--font-sample", "--text", "--size"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
}
