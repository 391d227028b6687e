#pragma once

#include <QString>

// The program keeps its last state, its settings report and their shared
// backup in the user's configuration folder, ~/.config/mivro (or
// $XDG_CONFIG_HOME/mivro): a program's own folder is not writable here.

// The application's names, as the configuration folder and the desktop know
// it: "mivro" with no organisation, shown as "Mivro".
void SetApplicationNames();

// The configuration folder; it is created when missing, so that a file can be
// written there at once.
QString ConfigFolder();
// mivro.ini: the last state, a settings file.
QString LastStatePath();
// Whether a path names the last state, without making its folder.
bool IsLastStatePath(const QString& path);
// mivro.inf: the settings report.
QString ReportPath();
