#pragma once

#include <QByteArray>
#include <QString>

// A CUPS destination name, "queue" or "queue/instance", in the parts the
// CUPS calls take.
struct DestinationName
{
    QByteArray queue;
    QByteArray instance; // empty for the queue itself

    // The instance for cupsGetNamedDest: nullptr for the queue itself.
    const char* instanceOrNull() const { return instance.isEmpty() ? nullptr : instance.constData(); }
};

DestinationName splitDestinationName(const QString& name);
