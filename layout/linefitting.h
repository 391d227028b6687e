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

// All measuring happens on the printer's canvas (doc.printer().canvas()).
int FitLineSize(Document& doc, const QString& text, int percent);
struct LinePoint
{
    int x = 0;
    int y = 0;
};
LinePoint LinePosition(Document& doc, const QString& text, int size, int lineNumber);
// Lines are the document's text (doc.settings.Memo1) unless given.
TextExtents MeasureTextExtents(Document& doc);
TextExtents MeasureTextExtents(Document& doc, const QStringList& lines);
LineLayout LayoutLine(Document& doc, int lineNumber, const QString& text, int percent,
                      const TextExtents& extents);
