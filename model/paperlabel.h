#pragma once

#include <QString>

class Document;

// The caption of the paper button Lpaper for a Windows paper size code: the
// fixed text of codes 1 to 23, else the sheet's width and height in
// millimetres joined by "x".
QString PaperLabel(int paperCode, int widthMm, int heightMm);

// Sets Lpaper from the current printer's paper, the sheet measured by the
// last ComputePrintArea.
void UpdatePaperLabel(Document& doc);
