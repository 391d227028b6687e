/*
 * Runs the program with CUPS_SERVER pointing at a silent local scheduler and checks that it still
 * ends, with the expected exit code, messages and output files. SetUp sets that variable on the
 * runner before the test body starts, so the runs of one test share one scheduler and its
 * connection count grows from run to run. GoogleTest builds a new fixture for each test, so no
 * count carries over to the next. The count tells runs that asked the printing service from runs
 * that left it alone.
 */
#include "tests/support/programrun.h"
#include "tests/support/silentscheduler.h"

#include <QFileInfo>
#include <gtest/gtest.h>

// The printing service as a hung cupsd or a dead network server: it takes
// the connection and never answers. Nothing may wait for it for ever.

namespace {

const QString BuiltInPdf = QStringLiteral("Mivro PDF");
// Stops in the middle of the sentence on purpose of matching: it is looked up with contains(), so
// the ending of the message may vary.
const QString NoAnswer = QStringLiteral("印刷サービス（CUPS）が応答し");

class HungScheduler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no run starts
        // without CUPS_SERVER set.
        ASSERT_TRUE(scheduler.ok());
        runner.setEnvironmentVariable(QStringLiteral("CUPS_SERVER"), scheduler.address());
    }
    QString out(const QString& name) const { return runner.outputPath(name); }

    SilentScheduler scheduler;
    MivroRunner runner;
    const QString sign = cliData(QStringLiteral("sign.mvf"));
};

} // namespace

TEST_F(HungScheduler, EveryVerbEndsAndSaysWhy)
{
    // Verbs that write a file are expected to succeed and still report the silent service; only
    // the two that print fail with 1. An empty output means there is no file to check.
    const struct
    {
        QStringList arguments;
        int exitCode;
        QString output; // written in spite of the printing service
    } cases[]{
        {{QStringLiteral("--png"), out(QStringLiteral("a.png")), sign}, 0, out(QStringLiteral("a.png"))},
        {{QStringLiteral("--pdf"), out(QStringLiteral("a.pdf")), sign}, 0, out(QStringLiteral("a.pdf"))},
        {{QStringLiteral("--report"), out(QStringLiteral("a.inf")), sign}, 0, out(QStringLiteral("a.inf"))},
        {{QStringLiteral("--print"), sign}, 1, {}},
        {{QStringLiteral("--print"), QStringLiteral("--printer"), QStringLiteral("PDF"), sign}, 1, {}},
        {{QStringLiteral("--list-printers")}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = runner.run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.err);
        EXPECT_TRUE(run.err.contains(NoAnswer)) << qPrintable(run.err);
        if (!c.output.isEmpty()) {
            // QFileInfo gives size 0 for a missing file, so this one check covers both a missing
            // and an empty output.
            EXPECT_GT(QFileInfo(c.output).size(), 0);
        }
    }
    // Shows that the runs did reach the silent scheduler, and that the message did not come from
    // some other failure.
    EXPECT_GT(scheduler.connections(), 0);
}

TEST_F(HungScheduler, TheWindowStartsWithTheBuiltInPrinter)
{
    // The window draws itself into this picture once it is up, and closes.
    const QString picture = out(QStringLiteral("window.png"));
    runner.setEnvironmentVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    runner.setEnvironmentVariable(QStringLiteral("MIVRO_SCREENSHOT"), picture);
    const ProgramRun run = runner.run({sign});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(QFileInfo(picture).isFile());
    EXPECT_GT(scheduler.connections(), 0);
}

TEST_F(HungScheduler, WhatNeedsNoQueueNeverAsksCups)
{
    const QList<QStringList> cases{
        {QStringLiteral("--version")},
        {QStringLiteral("--help")},
        {QStringLiteral("--list-fonts")},
        {QStringLiteral("--png"), out(QStringLiteral("b.png")), QStringLiteral("--printer"), BuiltInPdf,
         sign},
        {QStringLiteral("--pdf"), out(QStringLiteral("b.pdf")), QStringLiteral("--printer"), BuiltInPdf,
         sign},
        {QStringLiteral("--report"), out(QStringLiteral("b.inf")), QStringLiteral("--printer"), BuiltInPdf,
         sign},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = runner.run(arguments);
        EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
        EXPECT_FALSE(run.err.contains(NoAnswer)) << qPrintable(run.err);
        EXPECT_EQ(scheduler.connections(), 0);
    }
    // A verb on the document's own printer reads the printer list once, in one go.
    const ProgramRun run = runner.run({QStringLiteral("--png"), out(QStringLiteral("c.png")), sign});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // Exactly 1 holds only because the loop above left the count at 0. This run has to stay last,
    // as a connection made earlier would count here too.
    EXPECT_EQ(scheduler.connections(), 1);
}
