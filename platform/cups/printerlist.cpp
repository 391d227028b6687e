/*
 * Builds the sorted destination list and picks the default from it. The scheduler is asked first,
 * and without its answer nothing else is read. Otherwise the instances parsed from the two
 * lpoptions files are merged into the queues it named, the list is sorted, and the first preferred
 * name found in that list becomes the default. The merge needs the scheduler's queues in hand,
 * because an instance counts only when its queue is among them.
 */
#include "platform/cups/printerlist.h"

#include "platform/cups/cupsconnection.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cups/cups.h>

namespace {

// A file that cannot be opened reads as empty, which parseLpOptions turns into no instances and no
// default.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sorted as CUPS sorts its destinations: by queue name, then by instance,
// the queue itself first, letters of either case alike.
bool destinationBefore(const QString& a, const QString& b)
{
    // Queue names are compared apart from the instances because '-' sorts before '/': on whole
    // strings "lab-2" would land between "lab" and "lab/draft".
    const QString queueA = a.section(QLatin1Char('/'), 0, 0);
    const QString queueB = b.section(QLatin1Char('/'), 0, 0);
    if (const int c = queueA.compare(queueB, Qt::CaseInsensitive))
        return c < 0;
    return a.section(QLatin1Char('/'), 1).compare(b.section(QLatin1Char('/'), 1), Qt::CaseInsensitive) < 0;
}

struct SchedulerList
{
    QStringList queues;
    QString defaultQueue;
    bool answered = false;
    bool hung = false;
};

// `hung` is set only when a request timed out; a connection that was never made leaves both flags
// false.
SchedulerList askScheduler()
{
    SchedulerList list;
    CupsConnection cups;
    if (!cups.http())
        return list;
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char* const attributes[] = {"printer-name", "printer-type"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  attributes);
    ipp_t* response = cupsDoRequest(cups.http(), request, "/");
    if (!response) {
        list.hung = cups.timedOut();
        return list;
    }
    // Without any queue the scheduler answers "not found".
    list.answered = true;
    QString name;
    bool isDefault = false;
    // Stores the printer collected so far and resets both variables, so that a default flag cannot
    // carry over to the next printer.
    const auto take = [&] {
        if (!name.isEmpty()) {
            list.queues.append(name);
            if (isDefault)
                list.defaultQueue = name;
        }
        name.clear();
        isDefault = false;
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        const char* attribute = ippGetName(a);
        // The response is one flat run of attributes in which a nameless one separates two
        // printers.
        if (!attribute) {
            take();
            continue;
        }
        if (ippGetGroupTag(a) != IPP_TAG_PRINTER)
            continue;
        if (qstrcmp(attribute, "printer-name") == 0 && ippGetValueTag(a) == IPP_TAG_NAME)
            name = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (qstrcmp(attribute, "printer-type") == 0 && ippGetValueTag(a) == IPP_TAG_ENUM)
            isDefault = (ippGetInteger(a, 0) & CUPS_PRINTER_DEFAULT) != 0;
    }
    // No separator follows the last printer, so it is stored here.
    take();
    ippDelete(response);
    return list;
}

} // namespace

LpOptions parseLpOptions(const QByteArray& content)
{
    LpOptions options;
    for (const QByteArray& line : content.split('\n')) {
        // "Dest name[/instance] options" or "Default name[/instance] options".
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2)
            continue;
        const QByteArray keyword = words.at(0).toLower();
        if (keyword != "dest" && keyword != "default")
            continue;
        // "Default lab/draft sides=one-sided" yields both the instance "lab/draft" and the
        // default; a plain "Dest lab" adds nothing. With several Default lines the last one wins.
        const QString destination = QString::fromUtf8(words.at(1));
        if (destination.contains(QLatin1Char('/')) && !options.instances.contains(destination))
            options.instances.append(destination);
        if (keyword == "default")
            options.defaultName = destination;
    }
    return options;
}

CupsDestinations readCupsDestinations()
{
    CupsDestinations result;
    const SchedulerList scheduler = askScheduler();
    result.answered = scheduler.answered;
    result.hung = scheduler.hung;
    if (!scheduler.answered)
        return result;

    const QString serverRoot = qEnvironmentVariableIsEmpty("CUPS_SERVERROOT")
        ? QStringLiteral("/etc/cups")
        : qEnvironmentVariable("CUPS_SERVERROOT");
    const LpOptions system = parseLpOptions(fileContent(serverRoot + QStringLiteral("/lpoptions")));
    const LpOptions user = parseLpOptions(fileContent(QDir::homePath() + QStringLiteral("/.cups/lpoptions")));

    result.names = scheduler.queues;
    for (const QStringList& instances : {system.instances, user.instances}) {
        for (const QString& instance : instances) {
            // Drops instances left over from queues the scheduler no longer has, and those the
            // system's file already added.
            if (scheduler.queues.contains(instance.section(QLatin1Char('/'), 0, 0), Qt::CaseInsensitive)
                && !result.names.contains(instance))
                result.names.append(instance);
        }
    }
    // Names that differ only in case compare equal; the stable sort keeps them in the order they
    // were added.
    std::stable_sort(result.names.begin(), result.names.end(), destinationBefore);

    QString printerVariable = qEnvironmentVariable("PRINTER");
    // PRINTER=lp counts as no choice, so the search moves on to the lpoptions defaults.
    if (printerVariable == QLatin1String("lp"))
        printerVariable.clear();
    // Highest priority first. A name missing from the list is passed over: with LPDEST naming a
    // deleted queue and a user default of "lab", "lab" is chosen.
    for (const QString& wanted : {qEnvironmentVariable("LPDEST"), printerVariable, user.defaultName,
                                  system.defaultName, scheduler.defaultQueue}) {
        if (!wanted.isEmpty() && result.names.contains(wanted)) {
            result.defaultName = wanted;
            break;
        }
    }
    return result;
}
