#include "platform/pngwriter.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QtEndian>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <vector>

namespace {

// PNG's colour types.
constexpr quint8 Grey = 0;
constexpr quint8 Rgb = 2;
constexpr quint8 RgbAlpha = 6;
// The filter that stores a row as its difference from the row above.
constexpr quint8 FilterUp = 2;

class ChunkWriter
{
public:
    explicit ChunkWriter(QIODevice& device)
        : m_device(device)
    { }
    bool failed() const { return m_failed; }

    void write(const void* data, size_t length)
    {
        if (!m_failed && m_device.write(static_cast<const char*>(data), qint64(length)) != qint64(length))
            m_failed = true;
    }
    // Length, type, data and the CRC of type and data.
    void chunk(const char (&type)[5], const void* data, size_t length)
    {
        quint8 head[8];
        qToBigEndian(quint32(length), head);
        std::memcpy(head + 4, type, 4);
        write(head, 8);
        if (length > 0)
            write(data, length);
        quint32 crc = libdeflate_crc32(0, type, 4);
        // (A null buffer would start the sum afresh.)
        if (length > 0)
            crc = libdeflate_crc32(crc, data, length);
        quint8 tail[4];
        qToBigEndian(crc, tail);
        write(tail, 4);
    }

private:
    QIODevice& m_device;
    bool m_failed = false;
};

// One row of the image as PNG stores its samples: grey bytes as they are,
// 0xAARRGGBB words as R, G, B (and A).
void samples(const QImage& image, int y, quint8 colorType, quint8* out)
{
    if (colorType == Grey) {
        std::memcpy(out, image.constScanLine(y), size_t(image.width()));
        return;
    }
    const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width();
    if (colorType == Rgb) {
        for (int x = 0; x < width; ++x) {
            out[3 * x] = quint8(in[x] >> 16);
            out[3 * x + 1] = quint8(in[x] >> 8);
            out[3 * x + 2] = quint8(in[x]);
        }
    } else {
        for (int x = 0; x < width; ++x) {
            out[4 * x] = quint8(in[x] >> 16);
            out[4 * x + 1] = quint8(in[x] >> 8);
            out[4 * x + 2] = quint8(in[x]);
            out[4 * x + 3] = quint8(in[x] >> 24);
        }
    }
}

} // namespace

bool WritePng(const QImage& given, QIODevice& device)
{
    if (given.isNull())
        return false;
    QImage image;
    quint8 colorType = Rgb;
    int channels = 3;
    if (given.format() == QImage::Format_Grayscale8) {
        image = given;
        colorType = Grey;
        channels = 1;
    } else if (given.hasAlphaChannel()) {
        image = given.convertToFormat(QImage::Format_ARGB32);
        colorType = RgbAlpha;
        channels = 4;
    } else {
        image = given.convertToFormat(QImage::Format_RGB32);
    }
    if (image.isNull())
        return false;

    // Every row filtered, then the whole compressed at once: deflate's
    // fastest level finds a sign's long runs of equal bytes several times
    // faster than zlib's, and packs them tighter.
    const size_t rowBytes = size_t(image.width()) * size_t(channels);
    const size_t stride = rowBytes + 1;
    const size_t height = size_t(image.height());
    std::vector<quint8> filtered(stride * height);
    std::vector<quint8> rows[2] = {std::vector<quint8>(rowBytes, 0), std::vector<quint8>(rowBytes)};
    for (size_t y = 0; y < height; ++y) {
        const quint8* above = rows[y % 2].data();
        quint8* row = rows[(y + 1) % 2].data();
        samples(image, int(y), colorType, row);
        quint8* out = filtered.data() + y * stride;
        out[0] = FilterUp;
        for (size_t x = 0; x < rowBytes; ++x)
            out[x + 1] = quint8(row[x] - above[x]);
    }
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(1), &libdeflate_free_compressor);
    if (!compressor)
        return false;
    std::vector<quint8> compressed(libdeflate_zlib_compress_bound(compressor.get(), filtered.size()));
    const size_t length = libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(),
                                                   compressed.data(), compressed.size());
    if (length == 0)
        return false;
    filtered = {};

    ChunkWriter out(device);
    static const quint8 signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.write(signature, sizeof signature);
    quint8 header[13];
    qToBigEndian(quint32(image.width()), header);
    qToBigEndian(quint32(image.height()), header + 4);
    header[8] = 8; // bits per sample
    header[9] = colorType;
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filtering
    header[12] = 0; // not interlaced
    out.chunk("IHDR", header, sizeof header);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        quint8 physical[9];
        qToBigEndian(quint32(image.dotsPerMeterX()), physical);
        qToBigEndian(quint32(image.dotsPerMeterY()), physical + 4);
        physical[8] = 1; // per metre
        out.chunk("pHYs", physical, sizeof physical);
    }
    // IDAT chunks of at most a few megabytes, as readers expect.
    constexpr size_t dataChunk = size_t(1) << 22;
    for (size_t at = 0; at < length; at += dataChunk)
        out.chunk("IDAT", compressed.data() + at, std::min(dataChunk, length - at));
    out.chunk("IEND", nullptr, 0);
    return !out.failed();
}
