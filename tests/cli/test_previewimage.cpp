/*
 * Checks that PictureForPng turns an RGB32 picture whose pixels are all grey into 8-bit grey and
 * keeps the format of the others, with the same pixels and horizontal resolution either way.
 */
#include "app/previewimage.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// QImage aligns rows to four bytes, so a grey row of 37 pixels takes 40. The grey pixel in the
// last corner would expose a copy that mixes up rows or stops short.
QImage sheet(QRgb ink)
{
    QImage image(37, 21, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    for (int x = 3; x < 30; ++x)
        image.setPixel(x, 10, ink);
    image.setPixel(36, 20, qRgb(128, 128, 128));
    return image;
}

} // namespace

TEST(PictureForPng, GreyPicturesBecomeGreyLevelsOfTheSamePixels)
{
    struct Case
    {
        const char* name;
        QImage image;
        QImage::Format format;
    };
    QImage premultiplied = sheet(qRgb(0, 0, 0)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Case cases[] = {
        {"black on white", sheet(qRgb(0, 0, 0)), QImage::Format_Grayscale8},
        {"grey levels", sheet(qRgb(77, 77, 77)), QImage::Format_Grayscale8},
        {"one red pixel", sheet(qRgb(255, 0, 0)), QImage::Format_RGB32},
        {"nearly grey", sheet(qRgb(77, 77, 78)), QImage::Format_RGB32},
        {"other format", premultiplied, QImage::Format_ARGB32_Premultiplied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = PictureForPng(c.image);
        EXPECT_EQ(picture.format(), c.format);
        EXPECT_EQ(picture.dotsPerMeterX(), c.image.dotsPerMeterX());
        // Images of different formats do not compare equal, so both sides are brought to RGB32
        // first.
        EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
                  c.image.convertToFormat(QImage::Format_RGB32));
    }
}
