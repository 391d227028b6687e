#include "app/earlystart.h"

#include <fontconfig/fontconfig.h>

EarlyStart::EarlyStart()
    : m_fonts(std::async(std::launch::async, [] { FcInit(); }))
    , m_printers(std::async(std::launch::async, readCupsDestinations))
{ }

// A start that ends early (an error, a missing display) still waits for both,
// so that no thread outlives the program's own objects.
EarlyStart::~EarlyStart() = default;

void EarlyStart::waitForFonts()
{
    if (m_fonts.valid())
        m_fonts.get();
}

CupsDestinations EarlyStart::takePrinters()
{
    return m_printers.get();
}
