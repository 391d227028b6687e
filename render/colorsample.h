#pragma once

#include "render/printjob.h"
#include "render/samplesheet.h"

#include <QDateTime>
#include <QString>
#include <functional>

class Canvas;
class Document;
class PrintProgress;

// The colour and pattern sample: the 15 standard colours, one a row, in the
// 8 fill patterns, one a column, with their names.
namespace ColorSample {
constexpr int Rows = 15;
constexpr int Columns = 8;
// The face of every text on the sheet, and its cell height in sheet units
// on the screen and on paper.
QString fontName();
constexpr int WindowFontUnits = 48;
constexpr int PaperFontUnits = 40;

// The colour's name as the colour-to-text conversion gives it ("clBlack").
QString identifier(int row);
// The pattern's name as a brush style ("bsSolid").
QString patternIdentifier(int column);

// The window's title line: "色見本 " with the date and time.
QString windowTitle(const QDateTime& when);
// The paper's: also the printer and its resolution (0 and 0 when unknown).
QString paperTitle(const QString& printerName, const QDateTime& when, int dpiX, int dpiY);
} // namespace ColorSample

// Where drawing the sheet pauses: after each cell and each footer (the
// printout looks for a Cancel there) and after each row.
struct ColorSampleSteps
{
    // False stops the drawing.
    std::function<bool()> afterCell;
    std::function<void(int row)> afterRow;
};

// Draws the sheet on the canvas, which covers `sheet` from its origin, with
// the texts `fontUnits` high; false when a step stopped it.
bool PaintColorSample(Canvas& canvas, const SampleSheet& sheet, const QString& title, int fontUnits,
                      const ColorSampleSteps& steps = {});

// The printout (McolorprintClick): one landscape page on the current printer,
// titled "Mivro:色見本印刷", the printer's orientation restored afterwards
// and the preview repainted with the document's font.
PrintResult PrintColorSample(Document& doc, PrintProgress& progress);
