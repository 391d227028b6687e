#include "platform/pngwriter.h"

#include <QIODevice>
#include <QImage>
#include <QSysInfo>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace {

struct Output
{
    QIODevice* device = nullptr;
    bool failed = false;
};

void writeData(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    if (out->failed)
        return;
    if (out->device->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        out->failed = true;
}

void flushData(png_structp /*png*/) { }

// Whether every pixel of an RGB32 image is grey. A row at a time, without a
// branch per pixel: the compiler makes vector code of it.
bool allGrey(const QImage& image)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* __restrict line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint colored = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x];
            colored |= ((p >> 16) ^ (p >> 8)) & 0xFF;
            colored |= ((p >> 8) ^ p) & 0xFF;
        }
        if (colored)
            return false;
    }
    return true;
}

// libpng reports errors by a long jump; its warnings are of no use to a user.
void warning(png_structp /*png*/, png_const_charp /*message*/) { }

} // namespace

bool WritePng(const QImage& given, QIODevice& device)
{
    if (given.isNull())
        return false;
    // The formats written row by row as they are in memory.
    QImage image;
    int colorType = PNG_COLOR_TYPE_RGB;
    // A grey sheet is written as its grey levels, any channel of each pixel,
    // a row at a time: no copy of the whole picture.
    bool levelsOfRgb = false;
    if (given.format() == QImage::Format_RGB32 && allGrey(given)) {
        image = given;
        colorType = PNG_COLOR_TYPE_GRAY;
        levelsOfRgb = true;
    } else if (given.format() == QImage::Format_Grayscale8) {
        image = given;
        colorType = PNG_COLOR_TYPE_GRAY;
    } else if (given.hasAlphaChannel()) {
        image = given.convertToFormat(QImage::Format_ARGB32);
        colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    } else {
        image = given.convertToFormat(QImage::Format_RGB32);
    }

    Output out;
    out.device = &device;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Nothing below owns a resource of its own that a long jump would leak.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, writeData, flushData);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    png_write_info(png, info);
    if (colorType != PNG_COLOR_TYPE_GRAY) {
        // 0xAARRGGBB words: B, G, R, A in memory on little-endian machines.
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
            png_set_bgr(png);
        else
            png_set_swap_alpha(png);
        if (colorType == PNG_COLOR_TYPE_RGB)
            png_set_filler(
                png, 0, QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    }
    if (levelsOfRgb) {
        const int width = image.width();
        std::vector<png_byte> row(static_cast<size_t>(width));
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* __restrict line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            png_byte* __restrict out = row.data();
            for (int x = 0; x < width; ++x)
                out[x] = png_byte(line[x]);
            png_write_row(png, row.data());
        }
    } else {
        for (int y = 0; y < image.height(); ++y)
            png_write_row(png, image.constScanLine(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return !out.failed;
}
