/*
 * Scales sheet units to pixels: at width 500, x(250) gives 125, x(1200) stops at 500.
 */
#include "render/samplesheet.h"

#include "model/rounding.h"

#include <algorithm>

int SampleSheet::x(int a) const
{
    return std::clamp(truncToInt(a * double(width) * 0.001), 0, std::max(width, 0));
}

int SampleSheet::y(int a) const
{
    return std::clamp(truncToInt(a * double(height) / 1900.0), 0, std::max(height, 0));
}
