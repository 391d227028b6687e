#include "platform/pngwriter.h"

#include <QIODevice>
#include <QImage>
#include <QSysInfo>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace {

// libpng reports errors by a long jump; its warnings are of no use to a user.
void warning(png_structp /*png*/, png_const_charp /*message*/) { }

void flushData(png_structp /*png*/) { }

} // namespace

struct PngRowWriter::File
{
    QIODevice* device = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Pixels pixels = Pixels::Rgb;
    std::vector<png_byte> levels;
    bool failed = false;

    ~File() { png_destroy_write_struct(&png, &info); }

    static void writeData(png_structp png, png_bytep data, png_size_t length)
    {
        auto* file = static_cast<File*>(png_get_io_ptr(png));
        if (file->failed)
            return;
        if (file->device->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
            file->failed = true;
    }

    bool start(QSize size, int dotsPerMeterX, int dotsPerMeterY)
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warning);
        if (!png)
            return false;
        info = png_create_info_struct(png);
        if (!info)
            return false;
        // Nothing below owns a resource of its own that a long jump would leak.
        if (setjmp(png_jmpbuf(png)))
            return false;
        int colorType = PNG_COLOR_TYPE_RGB;
        if (pixels == Pixels::GreyOfRgb32 || pixels == Pixels::Grey)
            colorType = PNG_COLOR_TYPE_GRAY;
        else if (pixels == Pixels::Rgba)
            colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        png_set_write_fn(png, this, writeData, flushData);
        png_set_compression_level(png, Z_BEST_SPEED);
        png_set_compression_strategy(png, Z_RLE);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 8, colorType,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        if (dotsPerMeterX > 0 && dotsPerMeterY > 0)
            png_set_pHYs(png, info, png_uint_32(dotsPerMeterX), png_uint_32(dotsPerMeterY),
                         PNG_RESOLUTION_METER);
        png_write_info(png, info);
        if (colorType != PNG_COLOR_TYPE_GRAY) {
            // 0xAARRGGBB words: B, G, R, A in memory on little-endian machines.
            if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
                png_set_bgr(png);
            else
                png_set_swap_alpha(png);
            if (colorType == PNG_COLOR_TYPE_RGB)
                png_set_filler(png, 0,
                               QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FILLER_AFTER
                                                                             : PNG_FILLER_BEFORE);
        }
        if (pixels == Pixels::GreyOfRgb32)
            levels.resize(size_t(size.width()));
        return true;
    }

    bool writeRows(const QImage& image, int rows)
    {
        if (setjmp(png_jmpbuf(png)))
            return false;
        if (pixels == Pixels::GreyOfRgb32) {
            // Any channel of a grey pixel is its level.
            const size_t width = levels.size();
            for (int y = 0; y < rows; ++y) {
                const QRgb* __restrict line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                png_byte* __restrict out = levels.data();
                for (size_t x = 0; x < width; ++x)
                    out[x] = png_byte(line[x]);
                png_write_row(png, levels.data());
            }
        } else {
            for (int y = 0; y < rows; ++y)
                png_write_row(png, image.constScanLine(y));
        }
        return !failed;
    }

    bool finish()
    {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_write_end(png, nullptr);
        return !failed;
    }
};

PngRowWriter::PngRowWriter(QIODevice& device, QSize size, Pixels pixels, int dotsPerMeterX, int dotsPerMeterY)
    : m_file(std::make_unique<File>())
{
    m_file->device = &device;
    m_file->pixels = pixels;
    if (!m_file->start(size, dotsPerMeterX, dotsPerMeterY))
        m_file->failed = true;
}

PngRowWriter::~PngRowWriter() = default;

bool PngRowWriter::writeRows(const QImage& image, int rows)
{
    if (m_file->failed)
        return false;
    if (!m_file->writeRows(image, rows))
        m_file->failed = true;
    return !m_file->failed;
}

bool PngRowWriter::finish()
{
    if (m_file->failed)
        return false;
    if (!m_file->finish())
        m_file->failed = true;
    return !m_file->failed;
}

// A row at a time, without a branch per pixel: the compiler makes vector
// code of it.
bool IsGreyImage(const QImage& image, int rows)
{
    const int width = image.width();
    for (int y = 0; y < rows; ++y) {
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

bool WritePng(const QImage& given, QIODevice& device)
{
    if (given.isNull())
        return false;
    // The formats written row by row as they are in memory. A grey sheet is
    // written as its grey levels, a row at a time: no copy of the picture.
    QImage image;
    PngRowWriter::Pixels pixels = PngRowWriter::Pixels::Rgb;
    if (given.format() == QImage::Format_RGB32 && IsGreyImage(given, given.height())) {
        image = given;
        pixels = PngRowWriter::Pixels::GreyOfRgb32;
    } else if (given.format() == QImage::Format_Grayscale8) {
        image = given;
        pixels = PngRowWriter::Pixels::Grey;
    } else if (given.hasAlphaChannel()) {
        image = given.convertToFormat(QImage::Format_ARGB32);
        pixels = PngRowWriter::Pixels::Rgba;
    } else {
        image = given.convertToFormat(QImage::Format_RGB32);
    }
    PngRowWriter writer(device, image.size(), pixels, image.dotsPerMeterX(), image.dotsPerMeterY());
    return writer.writeRows(image, image.height()) && writer.finish();
}
