/*
 * Checks how the CUPS destinations and the default are read: first the lpoptions text by itself,
 * then the whole list from a live scheduler with a HOME made for the test, then with a socket that
 * nobody serves. The environment and the CUPS server name outlive a single read, so the order in
 * which overrides begin and end matters.
 */
#include "platform/cups/printerlist.h"
#include "tests/support/cupsqueues.h"
#include "tests/support/scopedenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LpOptions, InstancesAndTheDefault)
{
    // The third case names Laser/photo twice, yet it is listed once; its keywords differ in case
    // and one line ends in a carriage return. In the fourth, Dest without an instance adds
    // nothing, Destiny is not Dest, and Default without a name gives no default.
    const struct
    {
        const char* content;
        QStringList instances;
        const char* defaultName;
    } cases[]{
        {"", {}, ""},
        {"Dest PDF/draft sides=one-sided\nDefault PDF\n", {"PDF/draft"}, "PDF"},
        {"# a comment\ndefault Laser/photo media=a4\r\nDEST Laser/photo\n", {"Laser/photo"}, "Laser/photo"},
        {"Dest PDF copies=2\nDestiny x/y\nDefault\n", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const LpOptions options = parseLpOptions(c.content);
        EXPECT_EQ(options.instances, c.instances);
        EXPECT_EQ(options.defaultName, QString::fromLatin1(c.defaultName));
    }
}

TEST(CupsDestinations, TheSchedulersQueuesWithTheInstancesAndTheDefaultOfLpoptions)
{
    if (!cupstest::schedulerReachable() || !cupstest::queueExists(QStringLiteral("PDF")))
        GTEST_SKIP() << "no CUPS scheduler with the queue PDF";
    // The queues themselves: the instances come from the files below.
    QStringList queues = cupstest::destinations();
    queues.removeIf([](const QString& name) { return name.contains(QLatin1Char('/')); });

    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".cups")));
    QFile options(home.filePath(QStringLiteral(".cups/lpoptions")));
    ASSERT_TRUE(options.open(QIODevice::WriteOnly));
    // Gone stands for a queue the scheduler does not have; the expected list leaves its instance
    // out.
    options.write("Dest PDF/draft sides=one-sided\nDefault PDF/draft\nDest Gone/instance\n");
    options.close();

    const ScopedEnv homeVariable("HOME", QFile::encodeName(home.path()));
    CupsDestinations destinations;
    {
        // LPDEST and PRINTER outrank lpoptions, so a value from the user's own shell would hide
        // the Default line.
        const ScopedEnv lpdest("LPDEST", QByteArray());
        const ScopedEnv printer("PRINTER", QByteArray());
        destinations = readCupsDestinations();
    }
    EXPECT_TRUE(destinations.answered);
    EXPECT_FALSE(destinations.hung);
    QStringList expected = queues;
    // An instance comes right after its queue: A, PDF, Z becomes A, PDF, PDF/draft, Z.
    expected.insert(expected.indexOf(QStringLiteral("PDF")) + 1, QStringLiteral("PDF/draft"));
    EXPECT_EQ(destinations.names, expected);
    EXPECT_EQ(destinations.defaultName, QStringLiteral("PDF/draft"));

    // LPDEST comes before the files.
    const ScopedEnv lpdest("LPDEST", "PDF");
    EXPECT_EQ(readCupsDestinations().defaultName, QStringLiteral("PDF"));
}

TEST(CupsDestinations, WithoutASchedulerTheListIsEmpty)
{
    const QTemporaryDir dir;
    const QByteArray dead = QFile::encodeName(dir.filePath(QStringLiteral("no-scheduler.sock")));
    cupsSetServer(dead.constData());
    const CupsDestinations destinations = readCupsDestinations();
    cupsSetServer(nullptr);
    EXPECT_FALSE(destinations.answered);
    EXPECT_FALSE(destinations.hung);
    EXPECT_TRUE(destinations.names.isEmpty());
}
