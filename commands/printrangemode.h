#pragma once

#include <QString>

class Document;

// Enables the controls of the print range page that the chosen mode (hani)
// uses, refreshes the point labels in point mode, and repaints.
void ApplyPrintRangeMode(Document& doc);

// The height in whole millimetres of text printed at points on the printer;
// the printer canvas keeps that font size.
int TextHeightMm(Document& doc, const QString& text, int points);
