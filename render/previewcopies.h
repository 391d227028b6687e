#pragma once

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
