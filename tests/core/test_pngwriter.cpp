/*
 * Checks PNG output by round trip: images are written to in-memory buffers, read back with Qt's
 * PNG reader and compared with the source in pixels, resolution and kind of channels. One
 * parameterised test runs over generated pictures in several pixel formats, and another uses small
 * RGB sheets to pin down when colour input becomes grey levels. The row writer is held to a
 * stricter standard, its bytes having to equal those of the whole-picture writer. The last test
 * covers input and devices for which writing must report failure.
 */
#include "platform/pngwriter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A picture with text, flat areas and a gradient, in the given format.
QImage picture(QImage::Format format, int width, int height)
{
    // Painting starts on opaque white, so the half-transparent end of the band blends into it and
    // every pixel keeps alpha 255, also in the formats that have alpha.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QLinearGradient band(0, 0, width, height);
    band.setColorAt(0, QColor(200, 30, 90, 255));
    band.setColorAt(1, QColor(10, 180, 250, 120));
    // In the one-pixel case height / 2 is 0, so the band is empty.
    p.fillRect(QRect(0, 0, width, height / 2), band);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter, QStringLiteral("本日休業 Closed"));
    p.end();
    // The two densities differ, about 300 and 150 dpi, so swapped axes would show.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(5906);
    return image.convertToFormat(format);
}

struct Case
{
    const char* name;
    QImage::Format format;
    int width;
    int height;
};

class PngWriterCase : public ::testing::TestWithParam<Case>
{
};

TEST_P(PngWriterCase, DecodesToTheSamePixels)
{
    const Case c = GetParam();
    const QImage image = picture(c.format, c.width, c.height);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WritePng(image, buffer));
    QImage read;
    ASSERT_TRUE(read.loadFromData(buffer.data(), "PNG"));
    ASSERT_EQ(read.size(), image.size());
    EXPECT_EQ(read.dotsPerMeterX(), image.dotsPerMeterX());
    EXPECT_EQ(read.dotsPerMeterY(), image.dotsPerMeterY());
    EXPECT_EQ(read.isGrayscale(), image.format() == QImage::Format_Grayscale8 || image.isGrayscale());
    // This asks about the format, not the pixels: the alpha formats must come back with an alpha
    // channel although every pixel is opaque.
    EXPECT_EQ(read.hasAlphaChannel(), image.hasAlphaChannel());
    // Both sides go to one format, so the reader's choice of format cannot affect the comparison.
    const QImage expected = image.convertToFormat(QImage::Format_ARGB32);
    const QImage decoded = read.convertToFormat(QImage::Format_ARGB32);
    int different = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            different += expected.pixel(x, y) != decoded.pixel(x, y);
    EXPECT_EQ(different, 0);
}

// Odd widths exercise row padding: QImage aligns rows to 4 bytes, so 33 RGB888 pixels take 99
// bytes in a row of 100.
INSTANTIATE_TEST_SUITE_P(Formats, PngWriterCase,
                         ::testing::Values(Case{"grey", QImage::Format_Grayscale8, 161, 53},
                                           Case{"rgb", QImage::Format_RGB32, 160, 50},
                                           Case{"argb", QImage::Format_ARGB32, 97, 41},
                                           Case{"premultiplied", QImage::Format_ARGB32_Premultiplied, 64, 64},
                                           Case{"rgb888", QImage::Format_RGB888, 33, 17},
                                           Case{"one_pixel", QImage::Format_Grayscale8, 1, 1}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique.
                             return std::string(info.param.name);
                         });

// A white sheet with a line of ink and one grey pixel.
QImage sheet(QRgb ink)
{
    QImage image(37, 21, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    for (int x = 3; x < 30; ++x)
        image.setPixel(x, 10, ink);
    // The last pixel of the last row, so a row or column cut short would lose it.
    image.setPixel(36, 20, qRgb(128, 128, 128));
    return image;
}

// A sheet whose every pixel is grey is written as grey levels, the same
// pixels; one pixel of colour keeps the whole picture in colour.
TEST(PngWriter, GreySheetsBecomeGreyLevelsOfTheSamePixels)
{
    struct GreyCase
    {
        const char* name;
        QImage image;
        bool grey;
    };
    const GreyCase cases[] = {
        {"black on white", sheet(qRgb(0, 0, 0)), true},
        {"grey levels", sheet(qRgb(77, 77, 77)), true},
        {"one red pixel", sheet(qRgb(255, 0, 0)), false},
        {"nearly grey", sheet(qRgb(77, 77, 78)), false},
    };
    for (const GreyCase& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WritePng(c.image, buffer));
        QImage read;
        ASSERT_TRUE(read.loadFromData(buffer.data(), "PNG"));
        EXPECT_EQ(read.format() == QImage::Format_Grayscale8, c.grey);
        EXPECT_EQ(read.dotsPerMeterX(), c.image.dotsPerMeterX());
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), c.image);
    }
}

// Written a band of rows at a time, a picture is the same file as written
// whole, in grey levels or in colour, whatever the bands' height.
TEST(PngRowWriter, BandsMakeTheFileOfTheWholePicture)
{
    for (const QRgb ink : {qRgb(0, 0, 0), qRgb(255, 0, 0)}) {
        const QImage image = sheet(ink);
        // Decided from the whole picture, because a single band can mislead: the first ten rows of
        // the red sheet are plain white.
        const bool grey = IsGreyImage(image);
        SCOPED_TRACE(grey);
        QBuffer whole;
        whole.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WritePng(image, whole));
        for (const int rows : {1, 4, 21}) {
            SCOPED_TRACE(rows);
            QBuffer banded;
            banded.open(QIODevice::WriteOnly);
            PngRowWriter writer(banded, image.size(),
                                grey ? PngRowWriter::Pixels::GreyOfRgb32 : PngRowWriter::Pixels::Rgb,
                                image.dotsPerMeterX(), image.dotsPerMeterY());
            for (int top = 0; top < image.height(); top += rows) {
                // The last band may be shorter: 21 rows in fours make five bands of 4 and one of
                // 1.
                const int count = std::min(rows, image.height() - top);
                ASSERT_TRUE(writer.writeRows(image.copy(0, top, image.width(), count), count));
            }
            ASSERT_TRUE(writer.finish());
            EXPECT_EQ(banded.data(), whole.data());
        }
    }
}

TEST(PngWriter, NullImageAndFailedWritesFail)
{
    // Open for writing, so only the null image can cause the failure.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(WritePng(QImage(), buffer));
    // A device that takes no bytes: the failure is told, not a success.
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(WritePng(picture(QImage::Format_RGB32, 20, 20), readOnly));
}

} // namespace
