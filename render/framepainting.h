#pragma once

class Document;
struct Target;

// A rectangle in printer coordinates as the shapes take it: the shape covers
// left … right − 1 and top … bottom − 1.
struct FrameBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const FrameBox&) const = default;
};

// The brush and (absent) outline of the page background.
void ApplyBackgroundBrush(Document& doc, const Target& target);
// Pen style and colour of the frame, and its fill.
void ApplyFramePenAndBrush(Document& doc, const Target& target);
// The frame's line width in printer pixels (broken line kinds are 1 pixel).
int FrameLineWidth(const Document& doc);
// How many times as long as Qt's the dashes of a frame are on the printer:
// its resolution over the screen's.
double PrinterDashScale(const Document& doc);
// The frame before its line width is taken into account. Measures the text
// in the document font on the printer's canvas.
FrameBox FrameRect(Document& doc);
// The largest square, in physical length, that the box's shorter side allows,
// centred on the print area.
FrameBox SquareFrameRect(const Document& doc, const FrameBox& box);
// The background over the print area, when it is on.
void PaintBackground(Document& doc, const Target& target);
// The frame around the text, when it is on: outer line, then the inner line
// of the double line kind.
void PaintFrame(Document& doc, const Target& target);
