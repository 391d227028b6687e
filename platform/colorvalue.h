#pragma once

#include <QtGlobal>

// A colour value in the 0x00BBGGRR layout the settings files use. Values with
// the top bit set name a system colour.
using ColorValue = quint32;
