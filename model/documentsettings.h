#pragma once

#include "model/colors.h"
#include "model/controls.h"
#include "model/fontstyle.h"

#include <QString>
#include <QStringList>

// The document font, as the font dialog holds it.
struct DocumentFont
{
    QString Name = QStringLiteral("@ＭＳ ゴシック");
    FontStyles Style;
    ColorValue Color = 0;
};

enum class DisplayMode
{
    Real, // the preview follows every keystroke
    Edit, // typing in the editor does not repaint
};

// Every setting of one document, each named after the control that shows it.
// Lists and radio groups hold an index, where -1 means no choice.
struct DocumentSettings
{
    // Text and font.
    QStringList Memo1;
    DocumentFont Font;
    int Scolor = 0;
    int RGfontstyle = 0; // TextEffect: 0 none, 1 shadow, 2 outline
    SpinEdit SEfont{QStringLiteral("2"), 1, 9999};
    int CBfontshadow1 = 7;
    int CBfontshadow2 = 3;
    SpinEdit SEfontoutline{QStringLiteral("10"), 1, 50};

    // Style.
    int RGSIZE = 0;
    int RGSET = 1;
    ScrollBar cbai{100, 1, 100};
    ScrollBar cbaiH{0, 0, 100};

    // Frame and background.
    bool Penline = false;
    int waku = 0;
    int penstyle = 0;
    int pencolor = 0;
    SpinEdit penwidth{QStringLiteral("1"), 0, 0};
    ScrollBar wakuset{100, 1, 100};
    bool Penbrush = false;
    int brushstyle = 0;
    int brushcolor = 0;
    bool BG = false;
    int BGstyle = 0;
    int BGcolor = 0;

    // Print range. The limits of the millimetre boxes follow the paper.
    int hani = 0;
    SpinEdit haniX{QStringLiteral("1"), 0, 0};
    SpinEdit haniX2{QStringLiteral("1"), 0, 0};
    SpinEdit haniY{QStringLiteral("1"), 0, 0};
    SpinEdit haniY2{QStringLiteral("1"), 0, 0};
    SpinEdit haniw{QStringLiteral("500"), 0, 0};
    SpinEdit haniH{QStringLiteral("500"), 0, 0};
    bool haniC = false;
    SpinEdit SEpoint{QStringLiteral("100"), 1, 9999};

    // Per-line settings and display.
    bool CBlinefont = false;
    DisplayMode displayMode = DisplayMode::Real;
};
