#pragma once

#include "model/linetable.h"

class Document;

// The row the document's own settings give: its font, colour name, style
// marks, effect mark and horizontal scale.
LineSettings DefaultLineSettings(const Document& doc);

// Fits the line table and its grid to the text: rows 1 to max(N, 1) are shown
// with their lines, and rows lacking a font name, colour or scale are filled
// from the document's settings.
void SyncLineGrid(Document& doc);

// Every row from 1 to max(N, 1) back to the document's settings; the line
// panel shows the document's values.
void ResetLineTable(Document& doc);

// Empties row 1 (the other rows keep their contents) and shows the grid
// afresh with one row.
void ClearLineTable(Document& doc);
