#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program as from a terminal without any display.
ProgramRun runMivro(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(MIVRO_BINARY), arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

TEST(CommandLine, VersionAndHelp)
{
    const ProgramRun version = runMivro({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("Mivro Ver. 4.3\n"));

    const ProgramRun help = runMivro({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--version", "--list-printers", "--list-fonts", "--help"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
}

TEST(CommandLine, WrongUsageExitsWithTwo)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("--no-such-option")},
                                         QStringList{QStringLiteral("a.mvf"), QStringLiteral("b.mvf")}}) {
        const ProgramRun run = runMivro(arguments);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(arguments.join(QLatin1Char(' ')));
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
}

TEST(CommandLine, ListsPrintersWithTheirMetrics)
{
    const ProgramRun run = runMivro({QStringLiteral("--list-printers")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines.at(i).startsWith(QString::number(i) + QLatin1Char('\t')))
            << qPrintable(lines.at(i));
    const QStringList pdf = lines.last().split(QLatin1Char('\t'));
    ASSERT_GE(pdf.size(), 8);
    EXPECT_EQ(
        pdf.mid(1, 7),
        (QStringList{QStringLiteral("Mivro PDF"), QStringLiteral("600x600 dpi"), QStringLiteral("offset 0,0"),
                     QStringLiteral("sheet 4958x7017"), QStringLiteral("page 4958x7017"),
                     QStringLiteral("portrait"), QStringLiteral("paper 9")}));
    EXPECT_EQ(run.out.count(QStringLiteral("\tdefault\n")), 1);
}

TEST(CommandLine, ListsFonts)
{
    const ProgramRun run = runMivro({QStringLiteral("--list-fonts")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QStringList fonts = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const char* name : {"IPAGothic", "@IPAGothic", "ＭＳ Ｐ明朝", "@ＭＳ Ｐ明朝", "DejaVu Sans"})
        EXPECT_TRUE(fonts.contains(QString::fromUtf8(name))) << name;
}
