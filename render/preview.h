#pragma once

#include "layout/linefitting.h"

#include <QImage>
#include <QStringList>

class Document;

// Draws the whole sheet, as the printer will print it, into doc.previewImage
// (the preview box), and refreshes the scale labels, the font name box and the
// editor status. Does nothing while doc.RepaintSuppressed is set.
void RenderPreview(Document& doc);

// The preview box in device pixels: the size of doc.previewImage.
QSize PreviewDeviceSize(const Document& doc);

// The sheet of the preview box a band of rows at a time, for a box too large
// to hold as one picture (an export thousands of pixels wide): each band
// comes out as the same rows of the box RenderPreview draws, in the layout
// of the last RenderPreview. The text is measured once, for all bands.
class PreviewBands
{
public:
    explicit PreviewBands(Document& doc);

    // Draws rows top … top + band.height() − 1 of the box into the band, an
    // image as wide as the box.
    void draw(QImage& band, int top);

private:
    Document& m_doc;
    QStringList m_lines;
    TextExtents m_extents;
};
