#pragma once

#include <QString>

class EarlyStart;

// Runs the program with its main window until the window is closed. file: the
// settings file named on the command line, or empty; early: the work started
// ahead for the window (its printer list). The application object must exist.
int startWindow(const QString& file, EarlyStart& early);
