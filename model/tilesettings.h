#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

// How a sign larger than the printer's sheet is printed across several
// sheets: the large (virtual) sheet it is laid out on, the strip two
// neighbouring sheets share for gluing, and whether cut and glue marks are
// printed in the margin.
struct TileSettings
{
    // The virtual sheet: a named paper ("A3", "A2", "A1", "B3", "B2") at its
    // true size, or, with an empty paper, columns × rows of the printer's sheet.
    QString paper = QStringLiteral("A2");
    int columns = 2;
    int rows = 2;
    // The strip each sheet shares with its right and lower neighbour, in mm.
    int overlap = DefaultOverlap;
    bool marks = true;

    static constexpr int DefaultOverlap = 10;
    static constexpr int MaximumOverlap = 50;
    static constexpr int MaximumSheets = 10; // columns or rows

    bool byGrid() const { return paper.isEmpty(); }
    bool operator==(const TileSettings&) const = default;
};

// The virtual papers, largest last.
const QStringList& TilePapers();
// A paper's size in mm, portrait; nullopt for a name that is none of them.
std::optional<QSizeF> TilePaperSize(const QString& name);

// "2x2" (columns × rows, also with "×" or "X") or a paper name ("A2", any
// case); nullopt for anything else, counts of 0 or above MaximumSheets
// included. Only the sheet is set; overlap and marks stay as in `base`.
std::optional<TileSettings> ParseTileSheet(const QString& text, TileSettings base = {});
// The sheet in the form ParseTileSheet reads: "A2" or "2x2".
QString TileSheetText(const TileSettings& tiles);
