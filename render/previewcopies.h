#pragma once

#include <QPoint>
#include <QString>
#include <QVarLengthArray>

class Canvas;

// One preview coordinate and how many printer coordinates land on it.
struct PreviewRun
{
    int coordinate = 0;
    int copies = 0;
};
using PreviewRuns = QVarLengthArray<PreviewRun, 64>;

// Draws the text in the canvas's font and colour at every (x, y) of the
// runs, each as many times as its copies say, in the picture that as many
// text outputs would give. It costs one text output and a pass over the
// letters' pixels per run instead of one output per copy.
void DrawTextCopies(Canvas& canvas, const QString& text, const PreviewRuns& xs, const PreviewRuns& ys);

// An outlined letter: the text at `letter` in the canvas's colour, the copies
// of the runs over it in the same colour, and the text at `centre` in white,
// in the picture that as many text outputs give. The text is drawn once and
// its image laid on the canvas for each of them. Leaves the canvas's font
// colour white.
void DrawOutlinedText(Canvas& canvas, const QString& text, QPoint letter, const PreviewRuns& xs,
                      const PreviewRuns& ys, QPoint centre);

// Outlined lines drawn a second time unchanged are kept, as the letters'
// picture and its layers, and drawn from there while the line, its font,
// colour, outline and density stay the same. Drops what is kept.
void ForgetOutlinedPictures();
