#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>
#include <cups/cups.h>

// Helpers for tests that talk to the local CUPS scheduler. Include only from
// tests that link CUPS.
namespace cupstest {

inline bool schedulerReachable()
{
    http_t* http
        = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 3000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

// The destinations as CUPS lists them, instances as "queue/instance".
inline QStringList destinations()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromLocal8Bit(dests[i].name);
        if (dests[i].instance)
            name += QLatin1Char('/') + QString::fromLocal8Bit(dests[i].instance);
        names.append(name);
    }
    cupsFreeDests(count, dests);
    return names;
}

inline bool queueExists(const QString& name)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
    if (!dest)
        return false;
    cupsFreeDests(1, dest);
    return true;
}

inline bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// A queue of the given model that prints to nothing and is stopped, so that
// its jobs wait where a test can see them; removed with its jobs at the end.
// The suffix tells apart several queues of one test.
class TemporaryQueue
{
public:
    explicit TemporaryQueue(const QString& model, const QString& suffix = QString())
        : TemporaryQueue(QStringLiteral("-m"), model, suffix)
    { }
    // The same from a PPD file of the test's own.
    struct PpdFile
    {
        QString path;
    };
    TemporaryQueue(const PpdFile& ppd, const QString& suffix)
        : TemporaryQueue(QStringLiteral("-P"), ppd.path, suffix)
    { }
    ~TemporaryQueue() { run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_name}); }
    TemporaryQueue(const TemporaryQueue&) = delete;
    TemporaryQueue& operator=(const TemporaryQueue&) = delete;

    bool ok() const { return m_ok; }
    QString name() const { return m_name; }

private:
    TemporaryQueue(const QString& driverOption, const QString& driver, const QString& suffix)
        : m_name(QStringLiteral("mivro-test-%1%2").arg(QCoreApplication::applicationPid()).arg(suffix))
    {
        m_ok = run(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), m_name, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("file:/dev/null"), driverOption, driver})
            && run(QStringLiteral("cupsdisable"), {m_name});
    }

    QString m_name;
    bool m_ok = false;
};

struct Job
{
    int id;
    QString title;
};

inline QList<Job> jobsOf(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int count
        = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<Job> result;
    for (int i = 0; i < count; ++i)
        result.append({jobs[i].id, QString::fromUtf8(jobs[i].title)});
    cupsFreeJobs(count, jobs);
    return result;
}

// The folder cups-pdf writes to, as its configuration names it; empty where
// that cannot be read.
inline QString cupsPdfOutput()
{
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (!conf.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : conf.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith(QStringLiteral("Out ")))
            return text.mid(4).trimmed().replace(QStringLiteral("${HOME}"), QDir::homePath());
    }
    return {};
}

// Whether the PDF has been written to its end: its last bytes hold the
// end-of-file mark.
inline bool pdfComplete(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}

// The PDF cups-pdf writes into folder for a job whose file name begins with
// prefix, written since `since` and complete; empty when none comes within 30
// seconds. cups-pdf spells each byte of a character that is not ASCII as "_"
// and three octal digits, puts "_" for the colon and cuts long names short.
inline QString awaitCupsPdf(const QString& folder, const QString& prefix, const QDateTime& since)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        for (const QFileInfo& file :
             QDir(folder).entryInfoList({prefix + QStringLiteral("*.pdf")}, QDir::Files)) {
            if (file.lastModified() >= since && pdfComplete(file.filePath()))
                return file.filePath();
        }
        QThread::msleep(200);
    }
    return {};
}

// The start of the file name cups-pdf gives a job titled "Mivro:" + X: the
// title's first character after the colon, spelt as above, tells the jobs of
// one test apart.
inline QString cupsPdfPrefix(const QString& title)
{
    QString prefix = QStringLiteral("Mivro_");
    for (const char byte : title.mid(6, 1).toUtf8())
        prefix += QStringLiteral("_%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
    return prefix;
}

} // namespace cupstest
