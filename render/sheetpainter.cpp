/*
 * Paints one sheet in a fixed order: background, frame, then line after line, each laid out first
 * and drawn from that layout. Fonts go through the surfaces as shared state, so each line sets
 * what it needs before LayoutLine and PaintLine run. The caller's steps can end the sheet between
 * these stages, leaving what is already drawn.
 */
#include "render/sheetpainter.h"

#include "layout/linefitting.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/linegrid.h"
#include "model/linerules.h"
#include "platform/printer.h"
#include "render/framepainting.h"
#include "render/linepainting.h"
#include "render/target.h"

bool PaintSheet(Document& doc, const Target& target, const QStringList& lines, const TextExtents& extents,
                SheetSteps& steps)
{
    const DocumentSettings& s = doc.settings;
    Canvas& canvas = target.canvas;
    // Lines are measured on the printer's surface whatever the target.
    Canvas& measuring = doc.printer().canvas();

    if (s.BG)
        PaintBackground(doc, target);
    if (s.Penline)
        PaintFrame(doc, target);
    if (!steps.carryOn())
        return false;

    canvas.setPen(PenKind::Solid, canvas.penWidth(), canvas.penColor());
    canvas.setBrush(BrushKind::Hollow, canvas.brushColor());
    // Sizing the frame left its own sizes on the measuring surface.
    ApplyDocumentFont(doc);
    // The sheet-wide scale and effect. With per-line fonts on, each row replaces both, and the
    // previous line's effect is handed to ReadLineSettings for the next row.
    int percent = s.cbai.position;
    int effect = s.RGfontstyle;

    const int count = lines.size();
    for (int i = 1; i <= count; ++i) {
        steps.lineStarted(i, count);

        // Settings are read as they stand now.
        const QString& line = lines[i - 1];
        ColorValue lineColor = EffectiveTextColor(doc);
        if (s.CBlinefont) {
            if (i == 1 || steps.settingsMayChange())
                SyncLineGrid(doc);
            const LineSettings row = doc.lineTable.row(i);
            const LineDrawing drawing = ReadLineSettings(row, doc.CustomFontColor, effect);
            canvas.setFontName(drawing.fontName);
            canvas.setFontStyle(drawing.style);
            // On the preview, measuring happens on a different surface, which needs the same font
            // or the layout would not fit what is drawn.
            if (&measuring != &canvas) {
                measuring.setFontName(drawing.fontName);
                measuring.setFontStyle(drawing.style);
            }
            effect = drawing.effect;
            percent = drawing.scale;
            ApplyLineColor(doc, canvas, LineColorIndex(row.FontColor));
            // Read back from the surface, so PaintLine gets the colour that ApplyLineColor really
            // left there.
            lineColor = canvas.font().color;
        } else {
            // An outlined line before leaves its white on the surface.
            canvas.setFontColor(lineColor);
        }
        const LineLayout layout = LayoutLine(doc, i, line, percent, extents, count);
        PaintLine(doc, target, layout, line, TextEffectOf(effect), lineColor);

        if (!steps.carryOn())
            return false;
    }
    return true;
}
