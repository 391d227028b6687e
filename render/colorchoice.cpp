/*
 * Tests for the custom entry first, so only lower indexes reach the table.
 */
#include "render/colorchoice.h"

ColorValue ChosenColor(int index, ColorValue custom, ColorValue fallback)
{
    if (index == StandardColors::Custom)
        return custom;
    if (index >= 0 && index < StandardColors::Custom)
        return StandardColors::value(index);
    return fallback;
}
