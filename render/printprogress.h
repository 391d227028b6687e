#pragma once

#include <QString>

// What a print job shows while it runs, and how it lets the user stop it: the
// window shows its progress window and disables its commands, the command line
// reports on its error stream. The Cancel button (or whatever stands for it)
// sets the document's PrintCancelled; the job looks at that flag after each
// call of processEvents.
class PrintProgress
{
public:
    virtual ~PrintProgress() = default;

    // The job starts: the progress window appears, reading "未処理".
    virtual void begin() { }
    // The window's first line, in place of "印刷中" (the sample printouts).
    virtual void setHeading(const QString& /*text*/) { }
    // Line `line` of `count` starts; `percent` is the share of lines begun and
    // `label` the counter text ("3 / 7 行").
    virtual void lineStarted(int /*line*/, int /*count*/, int /*percent*/, const QString& /*label*/) { }
    // Pending events get their turn; this is where a cancel is noticed.
    virtual void processEvents() { }
    // The menus, the big buttons and the editor, off while the job runs.
    virtual void setControlsEnabled(bool /*enabled*/) { }
    // The job is over (completed, cancelled or failed): the window goes.
    virtual void end() { }

    // For a printer that writes a file (the built-in PDF printer): whether
    // each job asks the user for the file's name. The window asks; the
    // command line has named the file before.
    virtual bool asksForOutputFile() const { return false; }
};
