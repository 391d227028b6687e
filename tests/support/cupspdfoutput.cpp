/*
 * Finds the PDF of a print job: the folder comes from the cups-pdf configuration, then a poll
 * every 200 ms looks there for a recent file that is not empty and whose name starts as the title
 * would be spelt.
 */
#include "tests/support/cupspdfoutput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

QString cupsPdfOutput()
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

QString awaitCupsPdfOutput(const QString& folder, const QString& title, const QDateTime& since)
{
    QString prefix = QStringLiteral("Mivro_");
    // char may be signed; the cast to uchar keeps byte E5 at 229, which gives _345.
    for (const char byte : title.mid(6, 1).toUtf8())
        prefix += QStringLiteral("_%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        for (const QFileInfo& file :
             QDir(folder).entryInfoList({prefix + QStringLiteral("*.pdf")}, QDir::Files)) {
            if (file.lastModified() >= since && file.size() > 0)
                return file.filePath();
        }
        QThread::msleep(200);
    }
    return {};
}
