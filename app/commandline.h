#pragma once

#include <QString>
#include <QStringList>

// The jobs the program does without a window, from a settings file or the
// last state.
enum class ExportVerb
{
    None,
    Pdf, // print the document into a PDF file on the built-in PDF printer
    Png, // write the preview image
    Print, // print on the current (or named) printer
    Report, // write the settings report
};

// What the command line asks for.
struct CommandLineOptions
{
    bool version = false;
    bool listPrinters = false;
    bool listFonts = false;

    ExportVerb verb = ExportVerb::None;
    // The file --pdf, --png or --report writes.
    QString output;
    // The width of the preview image in pixels (--png).
    int width = 800;
    // A printer of the list, chosen after the file is read (--printer).
    QString printer;

    // The settings file to open at start, if any.
    QString file;

    // True when the program opens no window.
    bool runsWithoutWindow() const
    {
        return version || listPrinters || listFonts || verb != ExportVerb::None;
    }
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
