#pragma once

#include <QString>
#include <QStringList>

// The Windows face names documents use, each with the metric-compatible face
// that stands in for it here.
struct FaceSubstitution
{
    QString windowsName;
    QString standIn;
};
const QList<FaceSubstitution>& faceSubstitutions();

// Makes the Windows face names resolve to their stand-ins. Called once at start.
void installFontSubstitutions();

// The fonts a printer offers: every scalable family, the Windows face names
// whose stand-in is installed, and an "@" face (vertical writing) for every
// face that covers Japanese; sorted. Read once.
QStringList printerFontList();

// The list's order: case-insensitive, then by code units.
bool fontNameLess(const QString& a, const QString& b);
