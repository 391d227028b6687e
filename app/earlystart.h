#pragma once

#include "platform/cups/printerlist.h"

#include <future>

// What the window's start needs that neither the display nor Qt's application
// object is needed for: fontconfig's configuration (every font Qt looks up
// waits for it), the CUPS printer list (a round trip to the scheduler) and
// Qt's image format plugins (Qt loads every one of them to read its first
// picture file, the style's picture of the menu bar's extension button).
// They are asked for on threads of their own as soon as the program knows
// it shows a window, so that they overlap loading the libraries, connecting
// to the display and drawing the splash instead of adding to them.
class EarlyStart
{
public:
    EarlyStart();
    ~EarlyStart();
    EarlyStart(const EarlyStart&) = delete;
    EarlyStart& operator=(const EarlyStart&) = delete;

    // Waits until fontconfig has read its configuration, before Qt's first
    // font: Qt would otherwise read it a second time.
    void waitForFonts();
    // The printer list, as readCupsDestinations gives it; once.
    CupsDestinations takePrinters();

private:
    std::future<void> m_fonts;
    std::future<CupsDestinations> m_printers;
    std::future<void> m_imageFormats;
};
