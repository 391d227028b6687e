#pragma once

#include "model/controls.h"

#include <QString>

// What the line panel's controls show. Showing is never an edit: nothing here
// is written back into the line table except by the panel's own handlers.
struct LinePanelState
{
    // LBlinefont and LBlinefontcolor: the selected face and colour entry (-1: none).
    QString fontName;
    int colorIndex = -1;
    // CBlinefontbold, CBlinefontitalic, CBlinefontunderline, CBlinefontstrikeout.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    // RGlinefontstyle: 0 "なし", 1 "影付き", 2 "白抜き".
    int effect = 0;
    // SElinefont2, the horizontal scale of the selected rows.
    ScrollBar scale{100, 1, 200};
};
