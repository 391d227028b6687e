/*
 * Cuts a destination name at its first slash; without one the instance stays empty.
 */
#include "platform/cups/destinationname.h"

DestinationName splitDestinationName(const QString& name)
{
    const QByteArray bytes = name.toLocal8Bit();
    const qsizetype slash = bytes.indexOf('/');
    if (slash < 0)
        return {bytes, {}};
    return {bytes.left(slash), bytes.mid(slash + 1)};
}
