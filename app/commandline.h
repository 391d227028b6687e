#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for.
struct CommandLineOptions
{
    bool version = false;
    bool listPrinters = false;
    bool listFonts = false;
    // The settings file to open at start, if any.
    QString file;

    // True when the program answers on standard output and opens no window.
    bool runsWithoutWindow() const { return version || listPrinters || listFonts; }
};

struct ParsedCommandLine
{
    enum class Status
    {
        Ok,
        Help,
        Error
    };
    Status status = Status::Ok;
    CommandLineOptions options;
    // The usage text (for Help) or what was wrong, followed by a hint (for Error).
    QString message;
};

// Parses the program's arguments (the first is the program itself).
ParsedCommandLine parseCommandLine(const QStringList& arguments);
