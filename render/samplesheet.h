#pragma once

// A sample sheet's own units, whatever surface it is drawn on: x in
// thousandths of the surface's width, y in 1900ths of its height, each
// truncated to a pixel and kept on the surface.
struct SampleSheet
{
    int width = 0;
    int height = 0;

    int x(int a) const; // SampleSheetX
    int y(int a) const; // SampleSheetY
};
