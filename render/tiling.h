#pragma once

#include "model/tilesettings.h"
#include "render/printjob.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>

class Document;
struct PageMetrics;
class PrintProgress;

// How a virtual sheet falls onto the printer's sheets, in printer pixels.
// Tile (column, row), from 0, shows the part of the pasted poster that
// starts at column × step.width(), row × step.height(); its `content` area
// (printer coordinates, within the printable area) holds it, and the margin
// around holds the marks. Neighbours share `overlap` pixels.
struct TilePlan
{
    int columns = 1;
    int rows = 1;
    // The virtual sheet and its printable area, as a printer with that paper
    // would report them (the real printer's unprintable strips kept).
    QSize virtualSheet;
    QSize virtualPage;
    QPoint virtualOffset;
    // Printer coordinates of each tile's share of the poster.
    QRect content;
    QSize overlap;
    QSize step() const { return content.size() - overlap; }
    // The pasted poster, and the virtual sheet's place and scale on it (1 for
    // a named paper, which prints at its true size).
    QSize poster() const;
    double scale = 1.0;
    QPointF sheetOrigin;

    int count() const { return columns * rows; }
    // Tile n (from 1), row by row.
    int columnOf(int tile) const { return (tile - 1) % columns; }
    int rowOf(int tile) const { return (tile - 1) / columns; }
};

// The plan for the printer whose metrics are `page` (resolution included).
TilePlan PlanTiles(const PageMetrics& page, const TileSettings& tiles);

// The document's sign as it is laid out on the virtual sheet, drawn
// `longSide` pixels along the sheet's longer side: what the tiling dialog
// shows under the sheets.
QImage PaintTiledSheet(Document& doc, const TileSettings& tiles, int longSide);

// The job title of a tiled job: "Mivro:" + file name + " (分割)".
QString TileJobTitle(const Document& doc);

// Prints the document's sign laid out on the virtual sheet, one page per
// tile with its marks, as one job on doc.printer(); the progress counts
// tiles ("2 / 4 枚"). An empty text is refused with the print command's warning.
PrintResult PrintTiles(Document& doc, const TileSettings& tiles, PrintProgress& progress);
