#pragma once

class QImage;
class QIODevice;

// Writes the image as a PNG file into the device: grey levels as 8-bit grey,
// and so an RGB32 image whose every pixel is grey (a black sign on white, the
// common one: the same picture in a third of the data, written about three
// times faster); every other image as 8-bit RGB, or RGBA where it has an
// alpha channel; with its resolution. Each row is stored as its difference from the
// row above, compressed as runs: a sign is mostly flat areas and straight
// edges, which that packs tighter than Qt's default settings, about six
// times faster.
// Returns false when the image is null or a write failed.
bool WritePng(const QImage& image, QIODevice& device);
