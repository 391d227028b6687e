#pragma once

#include <QSize>

#include <memory>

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

// Whether every pixel of an RGB32 image is grey.
bool IsGreyImage(const QImage& image);

// A PNG file written a band of rows at a time, for a picture too large to
// hold whole: the same file WritePng writes of the whole picture.
class PngRowWriter
{
public:
    // What the rows given are and how they are written.
    enum class Pixels
    {
        GreyOfRgb32, // RGB32 rows of grey pixels, as grey levels
        Grey, // Grayscale8 rows
        Rgb, // RGB32 rows
        Rgba // ARGB32 rows
    };

    // The resolution is in dots per metre; none is written when it is not
    // positive.
    PngRowWriter(QIODevice& device, QSize size, Pixels pixels, int dotsPerMeterX, int dotsPerMeterY);
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    // Writes the first `rows` rows of the image, as wide as the picture and
    // of the format its pixels name. False once a write failed, or once a
    // row for grey levels had colour (and was not written).
    bool writeRows(const QImage& image, int rows);
    // Whether a row for grey levels had colour: the file is to be written
    // again in RGB.
    bool coloured() const;
    // Ends the file once every row is written; false when a write failed.
    bool finish();

private:
    struct File;
    std::unique_ptr<File> m_file;
};
