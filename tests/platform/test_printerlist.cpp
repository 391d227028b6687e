#include "platform/cups/printerlist.h"
#include "tests/support/cupsqueues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable (or unsets it, for a null value) for as long as it lives.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

QStringList cupsQueues()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        if (!dests[i].instance)
            names.append(QString::fromUtf8(dests[i].name));
    }
    cupsFreeDests(count, dests);
    return names;
}

} // namespace

TEST(LpOptions, InstancesAndTheDefault)
{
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
    const QStringList queues = cupsQueues();

    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".cups")));
    QFile options(home.filePath(QStringLiteral(".cups/lpoptions")));
    ASSERT_TRUE(options.open(QIODevice::WriteOnly));
    options.write("Dest PDF/draft sides=one-sided\nDefault PDF/draft\nDest Gone/instance\n");
    options.close();

    const EnvironmentVariable homeVariable("HOME", QFile::encodeName(home.path()));
    CupsDestinations destinations;
    {
        const EnvironmentVariable lpdest("LPDEST", QByteArray());
        const EnvironmentVariable printer("PRINTER", QByteArray());
        destinations = readCupsDestinations();
    }
    EXPECT_TRUE(destinations.answered);
    EXPECT_FALSE(destinations.hung);
    QStringList expected = queues;
    expected.insert(expected.indexOf(QStringLiteral("PDF")) + 1, QStringLiteral("PDF/draft"));
    EXPECT_EQ(destinations.names, expected);
    EXPECT_EQ(destinations.defaultName, QStringLiteral("PDF/draft"));

    // LPDEST comes before the files.
    const EnvironmentVariable lpdest("LPDEST", "PDF");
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
