/*
 * Paints the page background and the frame around the text, on the printer or in the preview. All
 * geometry is worked out in printer coordinates, and only the last step before drawing converts it
 * for the preview, so both show the same layout. PaintFrame takes the text-dependent box from
 * FrameRect, insets it by half the line, squares it where the shape asks for that, and draws it
 * once or, for the double line, twice. Pen and brush are state of the target's canvas, so they are
 * set before each shape is drawn.
 */
#include "render/framepainting.h"

#include "layout/linefitting.h"
#include "layout/pagegeometry.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documenttext.h"
#include "model/documentview.h"
#include "model/rounding.h"
#include "platform/printer.h"
#include "render/colorchoice.h"
#include "render/target.h"

#include <QRect>
#include <algorithm>
#include <cmath>

namespace {

constexpr double InchPerTenthMillimetre = 0.003937009424019458;

// The index comes from the settings, so it is checked before the cast. Each caller picks its own
// fallback: the background stays hollow, while the frame's fill becomes solid.
BrushKind brushOfPattern(int index, BrushKind outOfRange)
{
    if (index < 0 || index >= BrushPatterns::Count)
        return outOfRange;
    return static_cast<BrushKind>(index);
}

// The order matters: shapeOf casts the setting straight to these values, and Circle has to stay
// last because it is the upper bound there.
enum class Shape
{
    Rectangle,
    Square,
    RoundRectangle,
    RoundSquare,
    Ellipse,
    Circle
};

Shape shapeOf(int waku)
{
    if (waku < 0 || waku > static_cast<int>(Shape::Circle))
        return Shape::Rectangle;
    return static_cast<Shape>(waku);
}

bool isSquare(Shape shape)
{
    return shape == Shape::Square || shape == Shape::RoundSquare || shape == Shape::Circle;
}

// The penstyle value of the double line; 1 to 4 are the broken kinds, and other values draw one
// solid line.
constexpr int DoubleLine = 5;

// Draws one shape given in printer coordinates on the target.
void drawShape(const Document& doc, const Target& target, Shape shape, const FrameBox& box, int corner)
{
    Canvas& canvas = target.canvas;
    FrameBox b = box;
    if (target.isPreview()) {
        b = {ToPreviewX(doc, box.left), ToPreviewY(doc, box.top), ToPreviewX(doc, box.right),
             ToPreviewY(doc, box.bottom)};
        // The corner is a length, not a position, so it goes through ToPreview rather than the X
        // and Y mappings.
        corner = ToPreview(doc, corner);
    }
    switch (shape) {
    case Shape::Rectangle:
    case Shape::Square:
        canvas.rectangle(b.left, b.top, b.right, b.bottom);
        break;
    case Shape::RoundRectangle:
    case Shape::RoundSquare:
        canvas.roundRect(b.left, b.top, b.right, b.bottom, corner, corner);
        break;
    case Shape::Ellipse:
    case Shape::Circle:
        canvas.ellipse(b.left, b.top, b.right, b.bottom);
        break;
    }
}

void setPenWidth(const Document& doc, const Target& target, int width)
{
    Canvas& canvas = target.canvas;
    if (target.isPreview())
        width = std::max(1, ToPreview(doc, width));
    // Changes the width alone; kind and colour are read back from the canvas, so they must have
    // been set before.
    canvas.setPen(canvas.penKind(), width, canvas.penColor());
}

} // namespace

void ApplyBackgroundBrush(Document& doc, const Target& target)
{
    const DocumentSettings& s = doc.settings;
    const ColorValue color = ChosenColor(s.BGcolor, doc.CustomBackgroundColor, 0x00FFFFFF);
    target.canvas.setBrush(brushOfPattern(s.BGstyle, BrushKind::Hollow), color);
    // No outline, or the fill would get a border of its own.
    target.canvas.setPen(PenKind::None, 1, color);
}

void ApplyFramePenAndBrush(Document& doc, const Target& target)
{
    const DocumentSettings& s = doc.settings;
    PenKind pen = PenKind::Solid;
    switch (s.penstyle) {
    case 1:
        pen = PenKind::Dash;
        break;
    case 2:
        pen = PenKind::Dot;
        break;
    case 3:
        pen = PenKind::DashDot;
        break;
    case 4:
        pen = PenKind::DashDotDot;
        break;
    default:
        break;
    }
    Canvas& canvas = target.canvas;
    // Keeps the canvas's present pen width; PaintFrame sets the real one right afterwards.
    canvas.setPen(pen, canvas.penWidth(), ChosenColor(s.pencolor, doc.CustomPenColor, 0x00000000));
    if (!s.Penbrush)
        canvas.setBrush(BrushKind::Hollow, canvas.brushColor());
    else
        canvas.setBrush(brushOfPattern(s.brushstyle, BrushKind::Solid),
                        ChosenColor(s.brushcolor, doc.CustomBrushColor, 0x00FFFFFF));
}

double PrinterDashScale(const Document& doc)
{
    const int screen = doc.view().screenDpi();
    // 600 dpi against a 96 dpi screen gives 6.25. A screen resolution below 1 counts as 96, which
    // also avoids dividing by zero.
    return double(PrinterDpiY(doc)) / (screen < 1 ? 96 : screen);
}

int FrameLineWidth(const Document& doc)
{
    const DocumentSettings& s = doc.settings;
    const int width = s.penwidth.text.isEmpty() ? 1 : s.penwidth.value();
    // The setting counts tenths of a millimetre: 10 at 600 dpi is 23.6, cut to 23 pixels. A value
    // below 1 means one pixel, not a tenth of a millimetre.
    int lw = width < 1 ? 1 : truncToInt(width * InchPerTenthMillimetre * PrinterDpiY(doc));
    if (s.penstyle > 0 && s.penstyle < DoubleLine)
        lw = 1;
    return lw;
}

// The slider moves the frame between the text (position 0, k = 1) and the edge of the print area
// (position at its maximum, k = 0). Only left and top are derived from the text; right and bottom
// mirror their distances, so the frame stays centred on the area. Without text the box starts as
// the whole print area.
FrameBox FrameRect(Document& doc)
{
    const PrintArea& area = doc.printArea;
    const ScrollBar& size = doc.settings.wakuset;
    // A missing maximum counts as 100, so the division below never meets zero.
    const int m = size.maxValue <= 0 ? 100 : size.maxValue;
    const double k = double(m - size.position) / m;

    int left = area.Left;
    int top = area.Top;
    if (!TextIsEmpty(doc.settings.Memo1)) {
        // The extents and the fitted size depend on the font in use, so it has to be set before
        // either is measured.
        ApplyDocumentFont(doc);
        left = MeasureTextExtents(doc).MinX;
        const QString& first = doc.settings.Memo1.first();
        const int s = FitLineSize(doc, first, 100);
        top = LinePosition(doc, first, s, 1).y;
    }
    FrameBox box;
    // With area.Left 100, text starting at 500 and the slider at 25 of 100, k is 0.75 and left
    // becomes 300 + 100 = 400; the right side then lies 300 inside area.Right.
    box.left = std::max(area.Left, roundHalfEven(k * (left - area.Left)) + area.Left);
    box.top = std::max(area.Top, roundHalfEven(k * (top - area.Top)) + area.Top);
    box.right = std::min(area.Right, area.Right - (box.left - area.Left));
    box.bottom = std::min(area.Bottom, area.Bottom - (box.top - area.Top));
    box.right = std::min(box.right, doc.pageMetrics.PageWidth - 1);
    box.bottom = std::min(box.bottom, doc.pageMetrics.PageHeight - 1);
    return box;
}

// The comparison is made in inches because the two resolutions may differ: a box of 3000 by 1200
// pixels at 600 by 300 dpi is 5 by 4 inches, so the result is 2400 by 1200 pixels. The box gives
// only the size; its position is dropped. With an unknown resolution the box comes back unchanged.
FrameBox SquareFrameRect(const Document& doc, const FrameBox& box)
{
    const double dpiX = doc.pageMetrics.DpiX;
    const double dpiY = doc.pageMetrics.DpiY;
    if (dpiX <= 0 || dpiY <= 0)
        return box;
    const double inches = std::min((box.right - box.left) / dpiX, (box.bottom - box.top) / dpiY);
    const double w = inches * dpiX;
    const double h = inches * dpiY;
    const PrintArea& area = doc.printArea;
    const double pw = area.Right - area.Left;
    const double ph = area.Bottom - area.Top;
    FrameBox square;
    square.left = roundHalfEven((pw - w) * 0.5 + area.Left);
    square.right = roundHalfEven(area.Right - (pw - w) * 0.5);
    square.top = roundHalfEven((ph - h) * 0.5 + area.Top);
    square.bottom = roundHalfEven(area.Bottom - (ph - h) * 0.5);
    return square;
}

void PaintBackground(Document& doc, const Target& target)
{
    if (!doc.settings.BG)
        return;
    ApplyBackgroundBrush(doc, target);
    const PrintArea& a = doc.printArea;
    FrameBox b{a.Left, a.Top, a.Right, a.Bottom};
    if (target.isPreview())
        b = {ToPreviewX(doc, a.Left), ToPreviewY(doc, a.Top), ToPreviewX(doc, a.Right),
             ToPreviewY(doc, a.Bottom)};
    target.canvas.fillRect(QRect(b.left, b.top, b.right - b.left, b.bottom - b.top));
}

void PaintFrame(Document& doc, const Target& target)
{
    const DocumentSettings& s = doc.settings;
    if (!s.Penline)
        return;
    const int dpi = PrinterDpiY(doc);
    const int lw = FrameLineWidth(doc);
    FrameBox box = FrameRect(doc);
    ApplyFramePenAndBrush(doc, target);
    // Has to follow ApplyFramePenAndBrush, whose pen kind and colour it keeps.
    setPenWidth(doc, target, lw);
    // Dashes of one printer pixel's width are as long on paper as the
    // preview's on the screen; at the printer's pixels they would read as a
    // grey line.
    struct DashScale
    {
        Canvas& canvas;
        DashScale(Canvas& c, double scale)
            : canvas(c)
        {
            canvas.setDashScale(scale);
        }
        // Runs on the early return for a single line too, so later drawing on this canvas gets
        // ordinary dashes again.
        ~DashScale() { canvas.setDashScale(1.0); }
    } dashes(target.canvas, target.isPreview() ? 1.0 : PrinterDashScale(doc));

    // The stroke stays inside the frame.
    const int half = lw / 2;
    box = {box.left + half, box.top + half, box.right - half, box.bottom - half};

    const int lines = std::max(1, static_cast<int>(s.Memo1.size()));
    // More lines of text mean tighter corners: a page 4800 pixels wide with 3 lines gives 800.
    const int corner = roundHalfEven(double(doc.pageMetrics.PageWidth) / lines * 0.5);
    const Shape shape = shapeOf(s.waku);
    if (isSquare(shape))
        box = SquareFrameRect(doc, box);
    drawShape(doc, target, shape, box, corner);

    if (s.penstyle != DoubleLine)
        return;
    const int thin = std::max(1, lw / 3);
    setPenWidth(doc, target, thin);
    // Three millimetres plus the inner line's own width: at 600 dpi with lw 23, thin is 7 and the
    // gap 71 + 7 = 78 pixels. The corner shrinks by the same amount as each side moves in.
    const int gap = roundHalfEven(3 * dpi * MillimetresToInches) + thin;
    Canvas& canvas = target.canvas;
    canvas.setPen(PenKind::Solid, canvas.penWidth(), canvas.penColor());
    if (isSquare(shape))
        box = SquareFrameRect(doc, box);
    drawShape(doc, target, shape, {box.left + gap, box.top + gap, box.right - gap, box.bottom - gap},
              corner - gap);
}
