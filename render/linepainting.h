#pragma once

#include "layout/linefitting.h"
#include "model/colors.h"
#include "render/texteffect.h"

#include <QString>

class Canvas;
class Document;
struct Target;

// Offset of the drop shadow in printer pixels.
struct ShadowShift
{
    int dx = 0;
    int dy = 0;

    bool operator==(const ShadowShift&) const = default;
};

ShadowShift ShadowOffset(const Document& doc);
// The width of the outline's rim in printer pixels, at least 1.
int OutlineWidth(const Document& doc);
// Line colour by its index in the line colour list: 15 the user-made text
// colour, 0 to 14 the standard colours, anything else black.
void ApplyLineColor(const Document& doc, Canvas& canvas, int index);
// The shadow colour: index 15 the user-made shadow colour, 0 to 14 the
// standard colours, anything else white.
void ApplyShadowColor(const Document& doc, Canvas& canvas);

// Draws one laid-out line with its effect on the target. The caller has put
// the line's face and style on the target's canvas and on the printer's, and
// the printer's font at layout.Size. lineColour is the colour of the letters.
void PaintLine(Document& doc, const Target& target, const LineLayout& layout, const QString& text,
               TextEffect effect, ColorValue lineColour);
