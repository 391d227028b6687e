/*
 * Finds a queue's default resolution and input slot, asking the scheduler first and turning to the
 * queue's PPD only when one of them is still missing. Slot names from both sources go through the
 * same table, so the bin code does not depend on which one answered. All requests share one
 * connection, whose time limit is restarted before the destination's details and before the PPD
 * are fetched. Whatever stays unknown is returned as 0.
 */
#include "platform/cups/queuedefaults.h"

#include "platform/cups/cupsconnection.h"
#include "platform/cups/destinationname.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <cups/cups.h>
#include <cups/ppd.h>
#include <memory>

// The outputs are written only on success. "600x1200dpi" gives 600 and 1200, "300dpi" gives 300
// for both.
bool parseResolution(const QString& text, int& dpiX, int& dpiY)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+)(?:x(\\d+))?\\s*dpi\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const int x = m.captured(1).toInt();
    const int y = m.captured(2).isEmpty() ? x : m.captured(2).toInt();
    // Also catches numbers too large for an int, which toInt turns into 0.
    if (x < 1 || y < 1)
        return false;
    dpiX = x;
    dpiY = y;
    return true;
}

int binCodeForInputSlot(const QString& name)
{
    // Windows DMBIN_* codes; IPP keywords and PPD choices for the same slot.
    static const QHash<QString, int> codes{
        {QStringLiteral("upper"), 1},           {QStringLiteral("top"), 1},
        {QStringLiteral("onlyone"), 1},         {QStringLiteral("lower"), 2},
        {QStringLiteral("bottom"), 2},          {QStringLiteral("middle"), 3},
        {QStringLiteral("manual"), 4},          {QStringLiteral("envelope"), 5},
        {QStringLiteral("envmanual"), 6},       {QStringLiteral("auto"), 7},
        {QStringLiteral("tractor"), 8},         {QStringLiteral("anysmallformat"), 9},
        {QStringLiteral("anylargeformat"), 10}, {QStringLiteral("largecapacity"), 11},
        {QStringLiteral("cassette"), 14},       {QStringLiteral("formsource"), 15},
    };
    // Lower case without hyphens lets both spellings meet in one entry: "large-capacity" and
    // "LargeCapacity" both become "largecapacity", code 11.
    QString key = name.toLower();
    key.remove(QLatin1Char('-'));
    return codes.value(key, 0);
}

namespace {

using DestPtr = std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)>;

// Gives cupsFreeDests the one-argument form that DestPtr needs for its deleter.
void freeDest(cups_dest_t* dest)
{
    cupsFreeDests(1, dest);
}

// The values the queue's PPD gives for the keywords asked, from its "*Key: value" lines.
QHash<QByteArray, QString> ppdDefaults(CupsConnection& cups, const QByteArray& queue)
{
    QHash<QByteArray, QString> values;
    cups.startRequest();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const char* path = cupsGetPPD2(cups.http(), queue.constData());
#pragma GCC diagnostic pop
    // Without a PPD the map is empty; the lookups then yield empty strings, which parse to no
    // resolution and bin code 0.
    if (!path)
        return values;
    QFile file(QString::fromLocal8Bit(path));
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            for (const char* key : {"*DefaultResolution:", "*DefaultInputSlot:"}) {
                if (line.startsWith(key))
                    values.insert(QByteArray(key), QString::fromLatin1(line.mid(qstrlen(key)).trimmed()));
            }
        }
    }
    // CUPS hands over the PPD as a temporary file that the caller has to delete.
    file.remove();
    return values;
}

} // namespace

QueueDefaults readQueueDefaults(const QString& queue)
{
    QueueDefaults result;
    const DestinationName destination = splitDestinationName(queue);
    const QByteArray& base = destination.queue;
    CupsConnection cups;
    if (!cups.http())
        return result;
    // Declared after the connection, so the destination is freed before the connection closes.
    DestPtr dest(cupsGetNamedDest(cups.http(), base.constData(), destination.instanceOrNull()), freeDest);
    bool haveSlot = false;
    if (dest) {
        cups.startRequest();
        cups_dinfo_t* info = cupsCopyDestInfo(cups.http(), dest.get());
        if (info) {
            if (ipp_attribute_t* res
                = cupsFindDestDefault(cups.http(), dest.get(), info, "printer-resolution")) {
                ipp_res_t units = IPP_RES_PER_INCH;
                int y = 0;
                const int x = ippGetResolution(res, 0, &y, &units);
                // Per-centimetre values are converted to dpi and rounded: 118 per cm is 299.72, so
                // 300.
                if (units == IPP_RES_PER_CM) {
                    result.dpiX = qRound(x * 2.54);
                    result.dpiY = qRound(y * 2.54);
                } else {
                    result.dpiX = x;
                    result.dpiY = y;
                }
            }
            if (ipp_attribute_t* slot = cupsFindDestDefault(cups.http(), dest.get(), info, "media-source")) {
                result.binCode = binCodeForInputSlot(QString::fromUtf8(ippGetString(slot, 0, nullptr)));
                // Set even when the name maps to 0: a slot the scheduler named is not replaced by
                // the PPD's.
                haveSlot = true;
            }
            cupsFreeDestInfo(info);
        }
    }
    if (result.dpiX < 1 || result.dpiY < 1 || !haveSlot) {
        const auto ppd = ppdDefaults(cups, base);
        if (result.dpiX < 1 || result.dpiY < 1) {
            // Both values are cleared together, so a half-known resolution never gets out.
            if (!parseResolution(ppd.value("*DefaultResolution:"), result.dpiX, result.dpiY))
                result.dpiX = result.dpiY = 0;
        }
        if (!haveSlot)
            result.binCode = binCodeForInputSlot(ppd.value("*DefaultInputSlot:"));
    }
    return result;
}
