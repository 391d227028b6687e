#pragma once

#include "render/printjob.h"

#include <QString>

class Canvas;
class Dialogs;
class Document;
class PrintProgress;

// The font sample: every font of the printer with a sample text in it.
namespace FontSample {
// Latin letters and digits, half-width katakana, full-width Latin letters and
// digits, katakana, hiragana and kanji.
QString defaultText();
// The face of the font names on paper.
QString nameFont();
// The sample's size in points as the window's size box reads: 24 for a text
// that is no number.
int sizeFromText(const QString& text);
// The printout's line height: 8 millimetres at the printer's vertical
// resolution.
int lineHeight(int dpiY);
// The sample text to print, asked with the input box; Cancel gives the
// default text.
QString askText(Dialogs& dialogs);
} // namespace FontSample

// Draws one line of the printout at y: the sample in `font` at x 0, then the
// font's name one line height right of the sample's end; both `lineHeight`
// pixels high.
void PaintFontSampleLine(Canvas& canvas, int y, int lineHeight, const QString& font, const QString& sample);

// The printout (MfontprintClick after its question): one line for each font of
// the printer, from the top of the first page on, in lines of `lineHeight`
// pixels (0: the 8 millimetres of lineHeight()), titled "Mivro:フォント見本".
// The printer's settings stay as they are.
PrintResult PrintFontSample(Document& doc, PrintProgress& progress, const QString& sample,
                            int lineHeight = 0);
