#pragma once

#include <QImage>
#include <QSize>

// Memory for pictures of many megabytes (a sheet of 3200 pixels, the letters
// of its lines drawn large). Fresh memory is mapped in by the kernel a
// page at a time on first touch, and at 4 KiB a page that costs more than
// drawing into it. These blocks are mapped in pages of 2 MiB where the system
// allows, which take one fault each, and the last two given back are kept for
// the next of about their size: the letters of one line after another reuse
// the same memory. Smaller sizes come from the ordinary allocator.

// An image of the size and format, its pixels not yet set, as
// QImage(size, format) gives it; null when the memory is not to be had.
QImage LargeImage(QSize size, QImage::Format format);
