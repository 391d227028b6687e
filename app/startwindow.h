#pragma once

#include <QString>

// Runs the program with its main window until the window is closed. file: the
// settings file named on the command line, or empty. The application object
// must exist.
int startWindow(const QString& file);
