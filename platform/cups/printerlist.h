#pragma once

#include <QString>
#include <QStringList>

// The CUPS destinations as the print dialogs list them: the queues and
// classes of the scheduler and the instances ("queue/instance") that the
// system's and the user's lpoptions add, sorted by name; and the default
// destination (LPDEST or PRINTER, else the Default of the user's lpoptions,
// then the system's, then the scheduler's own).
struct CupsDestinations
{
    QStringList names;
    QString defaultName; // empty without a default
    bool answered = false;
    // The scheduler took the connection but gave no answer in time.
    bool hung = false;
};

// Reads the destinations in one request to the scheduler, within its time
// limit; without an answer the list is empty and `answered` false.
CupsDestinations readCupsDestinations();

// What lpoptions files say about destinations: the instances they name and
// the default they choose (empty for none).
struct LpOptions
{
    QStringList instances; // "queue/instance"
    QString defaultName;
};
LpOptions parseLpOptions(const QByteArray& content);
