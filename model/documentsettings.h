#pragma once

#include "model/colors.h"
#include "model/controls.h"
#include "platform/fontstyle.h"

#include <QString>
#include <QStringList>

// The document font, as the font dialog holds it.
struct DocumentFont
{
    QString Name;
    FontStyles Style;
    ColorValue Color = 0;
};

enum class DisplayMode
{
    Real, // the preview follows every keystroke
    Edit, // typing in the editor does not repaint
};

// Every setting of one document, each named after the control that shows it.
// Lists and radio groups hold an index, where -1 means no choice. Ranges,
// start and reset values are the settings table's (model/settingstable.h),
// which the document applies when it is made.
struct DocumentSettings
{
    // Text and font.
    QStringList Memo1;
    DocumentFont Font;
    int Scolor = 0;
    int RGfontstyle = 0; // TextEffect: 0 none, 1 shadow, 2 outline
    SpinEdit SEfont;
    int CBfontshadow1 = 0;
    int CBfontshadow2 = 0;
    SpinEdit SEfontoutline;

    // Style.
    int RGSIZE = 0;
    int RGSET = 0;
    ScrollBar cbai;
    ScrollBar cbaiH;

    // Frame and background.
    bool Penline = false;
    int waku = 0;
    int penstyle = 0;
    int pencolor = 0;
    SpinEdit penwidth;
    ScrollBar wakuset;
    bool Penbrush = false;
    int brushstyle = 0;
    int brushcolor = 0;
    bool BG = false;
    int BGstyle = 0;
    int BGcolor = 0;

    // Print range. The limits of the millimetre boxes follow the paper.
    int hani = 0;
    SpinEdit haniX;
    SpinEdit haniX2;
    SpinEdit haniY;
    SpinEdit haniY2;
    SpinEdit haniw;
    SpinEdit haniH;
    bool haniC = false;
    SpinEdit SEpoint;

    // Per-line settings and display.
    bool CBlinefont = false;
    DisplayMode displayMode = DisplayMode::Real;
};
