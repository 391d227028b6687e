#pragma once

#include "model/colors.h"

// The colour a chooser's index stands for: entries 0 to 14 are the standard
// colours, 15 the chooser's user-made colour, anything else the fallback.
ColorValue ChosenColor(int index, ColorValue custom, ColorValue fallback);
