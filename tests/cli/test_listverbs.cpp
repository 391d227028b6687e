/*
 * Runs the program as a separate command and checks what it prints and how it exits: version and
 * help texts, wrong command lines, the printer and font lists, and a window start without a usable
 * display. Exit code 0 stands for success, 2 for a wrong command line and 1 for a start that fails
 * for want of a display. Tests that need only the result go through runMivro; those that set the
 * environment or look at configuration files afterwards keep a runner of their own.
 */
#include "tests/support/cupsqueues.h"
#include "tests/support/programrun.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

ProgramRun runMivro(const QStringList& arguments)
{
    // The runner is a temporary and is gone once the result is returned, so calls share no runner.
    // A test that needs configFiles() after the run must hold its own.
    return MivroRunner().run(arguments);
}

} // namespace

TEST(CommandLine, VersionAndHelp)
{
    const ProgramRun version = runMivro({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("Mivro Ver. 4.3\n"));

    const ProgramRun help = runMivro({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // Only the presence of each option is checked, so the wording around it can change freely.
    for (const char* option : {"--version", "--list-printers", "--list-fonts", "--help"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("使い方: "))) << qPrintable(help.out);

    // Qt's spelling of the help option shows the same text, not the window.
    const ProgramRun helpAll = runMivro({QStringLiteral("--help-all")});
    EXPECT_EQ(helpAll.exitCode, 0);
    EXPECT_EQ(helpAll.out, help.out);
}

TEST(CommandLine, WrongUsageSaysWhatIsWrong)
{
    // Holds only the sentence that differs from case to case; the prefix and the closing hint are
    // added in the comparison below.
    const QList<std::pair<QStringList, QString>> cases{
        {{QStringLiteral("--no-such-option")},
         QStringLiteral("オプション「--no-such-option」はありません。")},
        {{QStringLiteral("-x")}, QStringLiteral("オプション「-x」はありません。")},
        {{QStringLiteral("--pdf")}, QStringLiteral("--pdf の後にPDF ファイルの名前を指定して下さい。")},
        {{QStringLiteral("--print=now")}, QStringLiteral("--print には値を付けられません。")},
        {{QStringLiteral("--pdf"), QStringLiteral("a.pdf"), QStringLiteral("--png"), QStringLiteral("a.png")},
         QStringLiteral("--pdf、--png は同時に指定できません。")},
    };
    for (const auto& [arguments, message] : cases) {
        const ProgramRun run = runMivro(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Compares the whole of stderr, so an extra warning from a library fails the test as well.
        // For -x the full text is "mivro: オプション「-x」はありません。", a line break, then the line pointing
        // to --help.
        EXPECT_EQ(run.err,
                  QStringLiteral("mivro: ") + message
                      + QStringLiteral("\n使い方は mivro --help で表示されます。\n"))
            << qPrintable(arguments.join(QLatin1Char(' ')));
    }
}

TEST(CommandLine, WrongUsageExitsWithTwo)
{
    const QString sign = cliData(QStringLiteral("sign.mvf"));
    // Beyond unknown options, these cover an empty file name, two documents, two verbs at once,
    // list verbs given a document, --width without --png or with a value of 0 or a word, and
    // --printer without a verb.
    const QList<QStringList> cases{
        {QStringLiteral("--no-such-option")},
        {QStringLiteral("a.mvf"), QStringLiteral("b.mvf")},
        {QStringLiteral("--pdf")},
        {QStringLiteral("--pdf"), QString(), sign},
        {QStringLiteral("--pdf"), QStringLiteral("a.pdf"), QStringLiteral("--png"), QStringLiteral("a.png")},
        {QStringLiteral("--print"), QStringLiteral("--report"), QStringLiteral("a.inf")},
        {QStringLiteral("--list-fonts"), QStringLiteral("--report"), QStringLiteral("a.inf")},
        {QStringLiteral("--version"), sign},
        {QStringLiteral("--list-printers"), sign},
        {QStringLiteral("--list-fonts"), sign},
        {QStringLiteral("--width"), QStringLiteral("300"), QStringLiteral("--pdf"), QStringLiteral("a.pdf")},
        {QStringLiteral("--png"), QStringLiteral("a.png"), QStringLiteral("--width"), QStringLiteral("0")},
        {QStringLiteral("--png"), QStringLiteral("a.png"), QStringLiteral("--width"), QStringLiteral("wide")},
        {QStringLiteral("--printer"), QStringLiteral("Mivro PDF"), sign},
    };
    for (const QStringList& arguments : cases) {
        const ProgramRun run = runMivro(arguments);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(arguments.join(QLatin1Char(' ')));
        // Complaints belong on stderr alone, so a script reading stdout gets nothing it could take
        // for a result.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
}

// Without the scheduler no printer can be told missing: that is a failure
// to print (exit 1), not a wrong command line.
TEST(CommandLine, AnUnknownPrinterIsWrongUsage)
{
    // GTEST_SKIP returns from the test, so the run below happens only with a scheduler that can be
    // reached.
    if (!cupstest::schedulerReachable())
        GTEST_SKIP() << "no CUPS scheduler";
    const ProgramRun run
        = runMivro({QStringLiteral("--report"), QStringLiteral("a.inf"), QStringLiteral("--printer"),
                    QStringLiteral("No such printer"), cliData(QStringLiteral("sign.mvf"))});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QStringLiteral("プリンタ「No such printer」が見つかりません")))
        << qPrintable(run.err);
}

TEST(CommandLine, ListsPrintersWithTheirMetrics)
{
    const ProgramRun run = runMivro({QStringLiteral("--list-printers")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // Each line starts with its own position, counted from 0 without gaps: the first with "0" and
    // a tab, the second with "1" and a tab.
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines.at(i).startsWith(QString::number(i) + QLatin1Char('\t')))
            << qPrintable(lines.at(i));
    // The PDF printer is expected on the last line, so the test holds however many other printers
    // are listed before it.
    const QStringList pdf = lines.last().split(QLatin1Char('\t'));
    // Eight fields are the index and the seven compared below. More may follow, such as the
    // default mark.
    ASSERT_GE(pdf.size(), 8);
    // mid(1, 7) leaves out the index, which depends on how many printers come first, and whatever
    // follows the paper field.
    EXPECT_EQ(
        pdf.mid(1, 7),
        (QStringList{QStringLiteral("Mivro PDF"), QStringLiteral("600x600 dpi"), QStringLiteral("offset 0,0"),
                     QStringLiteral("sheet 4958x7017"), QStringLiteral("page 4958x7017"),
                     QStringLiteral("portrait"), QStringLiteral("paper 9")}));
    // The tab and the line break make the word a whole last field, so a printer name that merely
    // contains it is not counted. The search runs on the raw output because split() has removed
    // the line breaks from lines.
    EXPECT_EQ(run.out.count(QStringLiteral("\tdefault\n")), 1);
}

TEST(CommandLine, ListsFonts)
{
    const ProgramRun run = runMivro({QStringLiteral("--list-fonts")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QStringList fonts = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // contains() on a list compares whole lines, so "@IPAGothic" cannot stand in for "IPAGothic";
    // both forms must be listed.
    for (const char* name : {"IPAGothic", "@IPAGothic", "ＭＳ Ｐ明朝", "@ＭＳ Ｐ明朝", "DejaVu Sans"})
        EXPECT_TRUE(fonts.contains(QString::fromUtf8(name))) << name;
}

TEST(CommandLine, ADisplayThatCannotBeReachedIsNamed)
{
    MivroRunner runner;
    // A display is named here but cannot be reached, and the message has to quote this very value.
    runner.setEnvironmentVariable(QStringLiteral("DISPLAY"), QStringLiteral(":65001"));
    const ProgramRun run = runner.run({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("画面に接続できません（DISPLAY=:65001）")))
        << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(QStringLiteral("--pdf")));
    // Qt's own words about plugins and reinstalling are no help here.
    EXPECT_FALSE(run.err.contains(QStringLiteral("plugin"))) << qPrintable(run.err);
    // A start that fails at the display must leave no configuration files behind.
    EXPECT_TRUE(runner.configFiles().isEmpty());
}

TEST(CommandLine, TheWindowWithoutADisplaySaysWhatIsMissing)
{
    // Sets no DISPLAY, unlike the test above, and expects a different message. The runner is kept
    // in a variable so that its configuration files can be looked up after the run.
    const MivroRunner runner;
    const ProgramRun run = runner.run({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("画面がありません"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("--pdf")));
    // Nothing was started, so nothing was written.
    EXPECT_TRUE(runner.configFiles().isEmpty());
}
