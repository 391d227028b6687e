/*
 * Works out the font size and position of each line in the print area. The height is shared out in
 * equal bands, a line's size is the largest that fits both its band and the width, and the
 * position centres it there. MeasureTextExtents runs this over all lines first; LayoutLine then
 * uses the resulting extents for a common size and for left or right alignment. The functions
 * share the printer canvas and leave its font size changed, so measuring depends on the last size
 * set.
 */
#include "layout/linefitting.h"

#include "layout/pagegeometry.h"
#include "model/document.h"
#include "model/linerules.h"
#include "model/rounding.h"
#include "platform/printer.h"

#include <algorithm>
#include <cmath>

namespace {

// The bands the lines share: their pitch P and the empty band E above the
// first line (an equal one stays below the last).
struct Bands
{
    double pitch = 0.0;
    double extra = 0.0;
};

Bands bandsOf(const Document& doc, int lineCount)
{
    // A negative lineCount stands for the number of lines in Memo1.
    const int n = lineCount < 0 ? static_cast<int>(doc.settings.Memo1.size()) : lineCount;
    const double spacing = doc.settings.cbaiH.position * 0.01;
    // The spacing counts once above and once below the lines. Three lines at position 50 make 4
    // rows; a height of 400 then gives a pitch of 100 and an extra of 50, and 50 + 300 + 50 fills
    // the area.
    double rows = n + 2 * spacing;
    // Keeps the division valid when there are no lines and no spacing.
    if (rows < 1)
        rows = 1;
    const double height = doc.printArea.Bottom - doc.printArea.Top;
    Bands bands;
    bands.pitch = height / rows;
    bands.extra = bands.pitch * spacing;
    return bands;
}

const QString& measured(const QString& text)
{
    // Static because the function returns a reference, which must outlive the call.
    static const QString space = QStringLiteral(" ");
    return text.isEmpty() ? space : text;
}

} // namespace

int FitLineSize(Document& doc, const QString& text, int percent, int lineCount)
{
    const QString& s = measured(text);
    Canvas& canvas = doc.printer().canvas();
    // Measuring at 100 points and dividing by 100 gives the height per point: 420 becomes 4.2, so
    // a band of 100 holds 23 points.
    canvas.setFontSize(100);
    double h = canvas.textHeight(s) * 0.01;
    if (h <= 0)
        h = 0.01;
    const int byHeight = truncToInt(bandsOf(doc, lineCount).pitch / h);
    const double width = doc.printArea.Right - doc.printArea.Left;
    // Where the band holds no whole point the width cannot give less, and
    // the text is not shaped: thousands of lines share a sheet that way.
    if (byHeight <= 0 && width >= 0)
        return truncToInt(percent * 0.01 * byHeight);
    double w = canvas.textWidth(s) * 0.01;
    if (w <= 0)
        w = 0.01;
    const int byWidth = truncToInt(width / w);
    // The tighter direction decides, and the percentage is taken afterwards: 80 percent of 23
    // gives 18.
    const int fitted = std::min(byHeight, byWidth);
    return truncToInt(percent * 0.01 * fitted);
}

LinePoint LinePosition(Document& doc, const QString& text, int size, int lineNumber, int lineCount)
{
    const QString& s = measured(text);
    const Bands bands = bandsOf(doc, lineCount);
    Canvas& canvas = doc.printer().canvas();
    canvas.setFontSize(size);
    const double width = doc.printArea.Right - doc.printArea.Left;
    LinePoint p;
    p.x = truncToInt((width - canvas.textWidth(s)) * 0.5) + doc.printArea.Left;
    p.y = truncToInt(bands.pitch * (lineNumber - 1) + (bands.pitch - canvas.textHeight(s)) * 0.5
                     + bands.extra)
        + doc.printArea.Top;
    return p;
}

TextExtents MeasureTextExtents(Document& doc)
{
    return MeasureTextExtents(doc, doc.settings.Memo1);
}

TextExtents MeasureTextExtents(Document& doc, const QStringList& lines)
{
    // A copy: the canvas calls below must not see the list change under them.
    const QStringList text = lines;
    const int n = static_cast<int>(text.size());
    Canvas& canvas = doc.printer().canvas();
    TextExtents extents;
    extents.MinX = doc.printArea.Right;
    extents.MaxRight = 0;
    extents.MinSize = 63335;
    for (int i = 1; i <= n; ++i) {
        const int percent
            = doc.settings.CBlinefont ? LineScale(doc.lineTable.row(i).Bai) : doc.settings.cbai.position;
        const QString& t = measured(text[i - 1]);
        const int size = FitLineSize(doc, t, percent, n);
        const LinePoint p = LinePosition(doc, t, size, i, n);
        extents.MinX = std::min(extents.MinX, p.x);
        // This width is right only because LinePosition has just set the canvas to this line's
        // size.
        extents.MaxRight = std::max(extents.MaxRight, canvas.textWidth(t) + p.x);
        extents.MinSize = std::min(extents.MinSize, size);
    }
    return extents;
}

LineLayout LayoutLine(Document& doc, int lineNumber, const QString& text, int percent,
                      const TextExtents& extents, int lineCount)
{
    const DocumentSettings& settings = doc.settings;
    LineLayout layout;
    layout.Size = FitLineSize(doc, text, percent, lineCount);
    // The smallest fitted size is the one at which every measured line still fits.
    if (settings.RGSIZE == 0 && !settings.CBlinefont)
        layout.Size = extents.MinSize;
    if (settings.hani == 4) {
        // The point size wins, even where the line no longer fits.
        layout.Size = settings.SEpoint.number().value_or(1);
    }
    const LinePoint p = LinePosition(doc, text, layout.Size, lineNumber, lineCount);
    layout.X = p.x;
    layout.Y = p.y;
    Canvas& canvas = doc.printer().canvas();
    // 0 puts each line at the leftmost start and 2 ends each at the rightmost edge found; other
    // values keep the centred X.
    if (settings.RGSET == 0)
        layout.X = extents.MinX;
    else if (settings.RGSET == 2)
        layout.X = extents.MaxRight - canvas.textWidth(text);
    // The canvas is left at the size of this line.
    canvas.setFontSize(layout.Size);
    return layout;
}
