#pragma once

// Runs the program with its main window until the window is closed; argv may
// name a settings file to open.
int startWindow(int argc, char** argv);
