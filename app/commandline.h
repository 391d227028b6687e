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

// The sample sheets, printed into a PDF file on the built-in PDF printer.
enum class SampleVerb
{
    None,
    Color, // the colour and pattern sample
    Font, // the font sample
};

// What the command line asks for.
struct CommandLineOptions
{
    bool version = false;
    bool listPrinters = false;
    bool listFonts = false;

    ExportVerb verb = ExportVerb::None;
    SampleVerb sample = SampleVerb::None;
    // The file --pdf, --png, --report or a sample verb writes.
    QString output;
    // The width of the preview image in pixels (--png).
    int width = 800;
    // A printer of the list, chosen after the file is read (--printer).
    QString printer;
    // The font sample's text (--text) and its size in points (--size; 0:
    // lines of 8 millimetres).
    QString sampleText;
    int sampleSize = 0;
    // --pdf and --print across several sheets (--tiles "2x2" or "A2", with
    // --overlap in mm; empty: one sheet), or one page for each block of a
    // list file with the document as the template (--each).
    QString tiles;
    int overlap = 10;
    QString each;

    // The settings file to open at start, if any.
    QString file;

    // True when the program opens no window.
    bool runsWithoutWindow() const
    {
        return version || listPrinters || listFonts || verb != ExportVerb::None || sample != SampleVerb::None;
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
