#pragma once

#include <QImage>
#include <QSize>

class QSvgRenderer;

// The size an SVG picture of this size of its own takes in a box: the whole
// picture, its proportions kept; empty where it has no size.
QSize fittedPictureSize(const QSize& pictureSize, const QSize& box);
// The picture drawn into a box of this size (device pixels), as the window
// shows it: fitted, on a transparent ground, premultiplied.
QImage drawPicture(QSvgRenderer& renderer, const QSize& box);

// One of the program's own pictures drawn when the program was built
// (tools/ownpictures), at a size the window shows it at on a screen of a
// device pixel ratio of 1, so that a start draws none from its SVG file.
struct DrawnPicture
{
    const char* name; // the file's name without ".svg"
    int pictureWidth; // the SVG's own size
    int pictureHeight;
    int boxWidth; // the box it was drawn into
    int boxHeight;
    const unsigned int* pixels; // premultiplied ARGB, row by row, fitted into the box
};

// All of them, in no particular order.
extern const DrawnPicture drawnPictures[];
extern const int drawnPictureCount;
