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

// The family to give a QFont for a face name: the stand-in of a Windows face
// name when the stand-in is installed, otherwise the name itself. The fonts
// drawn are the same as through the substitutions, but Qt looks up fallback
// faces for a family it lacks (and for its stand-in), a fontconfig sort per
// script, before it tries the stand-in; a family it has needs none until a
// character is missing from it.
QString installedFamily(const QString& face);

// The fonts a printer offers: every scalable family, the Windows face names
// whose stand-in is installed, and an "@" face (vertical writing) for every
// face that covers Japanese; sorted. Read once.
QStringList printerFontList();

// The list's order: case-insensitive, then by code units.
bool fontNameLess(const QString& a, const QString& b);
