#pragma once

class QImage;
class QIODevice;

// Writes the image as a PNG file into the device: grey levels as 8-bit grey,
// every other format as 8-bit RGB, or RGBA where the image has an alpha
// channel, with its resolution. Rows are filtered by their left neighbour and
// compressed at zlib's fastest level: a sign is mostly flat areas, which that
// packs nearly as tightly as the default settings, in a fraction of the time.
// Returns false when the image is null or a write failed.
bool WritePng(const QImage& image, QIODevice& device);
