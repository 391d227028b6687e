#pragma once

#include <QString>

// Opens files with the programs the desktop chooses for them. The window
// supplies the real one; tests record what was asked.
class DesktopOpener
{
public:
    virtual ~DesktopOpener() = default;
    // Opens a text file in the desktop's text viewer; false when none could
    // be started.
    virtual bool openTextFile(const QString& path) = 0;
};

// The desktop's own handlers, through QDesktopServices.
class SystemDesktopOpener : public DesktopOpener
{
public:
    bool openTextFile(const QString& path) override;
};
