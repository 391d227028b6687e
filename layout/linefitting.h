#pragma once

#include <QString>
#include <QStringList>

class Document;

// Size and place of one laid-out line, in points and printer coordinates.
struct LineLayout
{
    int Size = 0;
    int X = 0;
    int Y = 0;
};

// Extents over all lines, each centred at its own fitted size.
struct TextExtents
{
    int MinX = 0;
    int MaxRight = 0;
    int MinSize = 63335;
};

// All measuring happens on the printer's canvas (doc.printer().canvas()), in
// the face and style it holds when called.
//
// The lines share the height of the print area in equal bands. lineCount is
// the number of lines sharing it; -1 stands for the lines of the document's
// text (doc.settings.Memo1).

// The fitted size in points of one line. Leaves the canvas's font at 100 points.
int FitLineSize(Document& doc, const QString& text, int percent, int lineCount = -1);
struct LinePoint
{
    int x = 0;
    int y = 0;
};
// The centred position of line lineNumber (from 1) at size points. Leaves the
// canvas's font at size.
LinePoint LinePosition(Document& doc, const QString& text, int size, int lineNumber, int lineCount = -1);
// Lines are the document's text (doc.settings.Memo1) unless given; given
// lines are also the lines that share the print area.
TextExtents MeasureTextExtents(Document& doc);
TextExtents MeasureTextExtents(Document& doc, const QStringList& lines);
// The complete placement of one line. Leaves the canvas's font at the line's Size.
LineLayout LayoutLine(Document& doc, int lineNumber, const QString& text, int percent,
                      const TextExtents& extents, int lineCount = -1);
