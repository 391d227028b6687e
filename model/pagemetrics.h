#pragma once

// The printer's metrics, as the last repaint read them.
struct PageMetrics
{
    int DpiX = 0;
    int DpiY = 0;
    int PhysOffsetX = 0;
    int PhysOffsetY = 0;
    int PhysWidth = 0;
    int PhysHeight = 0;
    int PageWidth = 0;
    int PageHeight = 0;
    // LastX and LastY are derived (PageWidth − 1, PageHeight − 1, each at least 1).
    int LastX = 0;
    int LastY = 0;
};

// The area the text is fitted into, in printer coordinates.
struct PrintArea
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const PrintArea&) const = default;
};
