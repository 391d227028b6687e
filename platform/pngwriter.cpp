#include "platform/pngwriter.h"

#include "platform/rundeflater.h"
#include "platform/vectorclones.h"

#include <QIODevice>
#include <QImage>
#include <QtEndian>
#include <cstring>
#include <optional>
#include <vector>
#include <zlib.h>

// The file is framed and compressed here: a sign's sheet of thousands of
// pixels is millions of bytes, and a general PNG library's copy and
// filtering of each row cost a fifth as much as compressing it, which
// zlib does a byte at a time (platform/rundeflater).

namespace {

constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The size of the IDAT chunks, as common PNG writers make them.
constexpr size_t ChunkData = 8192;
// The filter of every row: its difference from the row above.
constexpr unsigned char FilterUp = 2;

// Sets in `bits` the bits where the pixel's three channels differ: none in
// the low byte for a grey pixel. For a pixel or a vector of them (through
// references: a vector passed by value changes the calling convention).
template <typename Pixels> void addColourBits(Pixels& bits, const Pixels& p)
{
    bits |= ((p >> 16) ^ (p >> 8)) | ((p >> 8) ^ p);
}

// The grey levels of a row of RGB32 pixels (any channel of a grey pixel)
// into `levels`, and their differences from the row above into `up`;
// false when a pixel has colour. The loops most of a large export's writing
// is spent in, in vector code of 8 pixels.
VECTOR_CLONES
bool greyLevels(const QRgb* __restrict pixels, int width, const unsigned char* __restrict above,
                unsigned char* __restrict levels, unsigned char* __restrict up)
{
    using Words = quint32 __attribute__((vector_size(32)));
    using Bytes = unsigned char __attribute__((vector_size(8)));
    Words colour{};
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        Words p;
        std::memcpy(&p, pixels + x, sizeof p);
        addColourBits(colour, p);
        const Bytes level = __builtin_convertvector(p & 0xFF, Bytes);
        Bytes before;
        std::memcpy(&before, above + x, sizeof before);
        const Bytes difference = level - before;
        std::memcpy(levels + x, &level, sizeof level);
        std::memcpy(up + x, &difference, sizeof difference);
    }
    quint32 any = 0;
    for (int i = 0; i < 8; ++i)
        any |= colour[i];
    for (; x < width; ++x) {
        const QRgb p = pixels[x];
        addColourBits(any, p);
        levels[x] = static_cast<unsigned char>(p);
        up[x] = static_cast<unsigned char>(levels[x] - above[x]);
    }
    return (any & 0xFF) == 0;
}

// The differences of a row of bytes from the row above.
void upFilter(const unsigned char* __restrict now, const unsigned char* __restrict above, size_t count,
              unsigned char* __restrict up)
{
    using Bytes = unsigned char __attribute__((vector_size(16)));
    size_t x = 0;
    for (; x + sizeof(Bytes) <= count; x += sizeof(Bytes)) {
        Bytes a;
        Bytes b;
        std::memcpy(&a, now + x, sizeof a);
        std::memcpy(&b, above + x, sizeof b);
        const Bytes d = a - b;
        std::memcpy(up + x, &d, sizeof d);
    }
    for (; x < count; ++x)
        up[x] = static_cast<unsigned char>(now[x] - above[x]);
}

} // namespace

struct PngRowWriter::File
{
    QIODevice* device = nullptr;
    Pixels pixels = Pixels::Rgb;
    int width = 0;
    size_t rowBytes = 0;
    // The rows as stored, before filtering: the one above and this one.
    std::vector<unsigned char> above;
    std::vector<unsigned char> row;
    // The filter byte and the filtered row.
    std::vector<unsigned char> filtered;
    std::vector<unsigned char> compressed;
    std::optional<RunDeflater> deflater;
    bool failed = false;
    bool coloured = false;

    void write(const void* data, size_t length)
    {
        if (!failed && device->write(static_cast<const char*>(data), qint64(length)) != qint64(length))
            failed = true;
    }

    void chunk(const char* type, const unsigned char* data, size_t length)
    {
        unsigned char head[8];
        qToBigEndian(quint32(length), head);
        std::memcpy(head + 4, type, 4);
        write(head, sizeof head);
        if (length > 0)
            write(data, length);
        uLong crc = crc32(0, head + 4, 4);
        // A null buffer would ask for the crc's initial value instead.
        if (length > 0)
            crc = crc32_z(crc, data, length);
        unsigned char tail[4];
        qToBigEndian(quint32(crc), tail);
        write(tail, sizeof tail);
    }

    bool start(QSize size, int dotsPerMeterX, int dotsPerMeterY)
    {
        width = size.width();
        int channels = 3;
        unsigned char colorType = 2;
        if (pixels == Pixels::GreyOfRgb32 || pixels == Pixels::Grey) {
            channels = 1;
            colorType = 0;
        } else if (pixels == Pixels::Rgba) {
            channels = 4;
            colorType = 6;
        }
        rowBytes = size_t(width) * size_t(channels);
        above.assign(rowBytes, 0);
        row.assign(rowBytes, 0);
        filtered.assign(rowBytes + 1, 0);
        filtered[0] = FilterUp;
        compressed.reserve(2 * ChunkData);

        write(Signature, sizeof Signature);
        unsigned char header[13] = {};
        qToBigEndian(quint32(size.width()), header);
        qToBigEndian(quint32(size.height()), header + 4);
        header[8] = 8; // bits a channel
        header[9] = colorType;
        chunk("IHDR", header, sizeof header);
        if (dotsPerMeterX > 0 && dotsPerMeterY > 0) {
            unsigned char resolution[9] = {};
            qToBigEndian(quint32(dotsPerMeterX), resolution);
            qToBigEndian(quint32(dotsPerMeterY), resolution + 4);
            resolution[8] = 1; // per metre
            chunk("pHYs", resolution, sizeof resolution);
        }
        deflater.emplace(compressed);
        return !failed;
    }

    // Writes the compressed stream's full chunks, or all of it at the end.
    void writeChunks(bool all)
    {
        size_t at = 0;
        while (compressed.size() - at >= ChunkData || (all && at < compressed.size())) {
            const size_t length = std::min(ChunkData, compressed.size() - at);
            chunk("IDAT", compressed.data() + at, length);
            at += length;
        }
        compressed.erase(compressed.begin(), compressed.begin() + ptrdiff_t(at));
    }

    // The row's bytes as stored, from a line of the image, and their
    // differences from the row above.
    void store(const uchar* line)
    {
        unsigned char* __restrict out = row.data();
        const QRgb* __restrict pixels32 = reinterpret_cast<const QRgb*>(line);
        switch (pixels) {
        case Pixels::GreyOfRgb32:
            // Taken with their differences by greyLevels.
            return;
        case Pixels::Grey:
            std::memcpy(out, line, rowBytes);
            break;
        case Pixels::Rgb:
        case Pixels::Rgba: {
            const bool alpha = pixels == Pixels::Rgba;
            const int channels = alpha ? 4 : 3;
            for (int x = 0; x < width; ++x) {
                const QRgb p = pixels32[x];
                unsigned char* pixel = out + channels * x;
                pixel[0] = static_cast<unsigned char>(qRed(p));
                pixel[1] = static_cast<unsigned char>(qGreen(p));
                pixel[2] = static_cast<unsigned char>(qBlue(p));
                if (alpha)
                    pixel[3] = static_cast<unsigned char>(qAlpha(p));
            }
            break;
        }
        }
        upFilter(row.data(), above.data(), rowBytes, filtered.data() + 1);
    }

    bool writeRows(const QImage& image, int rows)
    {
        for (int y = 0; y < rows; ++y) {
            const uchar* line = image.constScanLine(y);
            if (pixels == Pixels::GreyOfRgb32) {
                if (!greyLevels(reinterpret_cast<const QRgb*>(line), width, above.data(), row.data(),
                                filtered.data() + 1)) {
                    coloured = true;
                    return false;
                }
            } else {
                store(line);
            }
            row.swap(above);
            deflater->add(filtered.data(), filtered.size());
            writeChunks(false);
        }
        return !failed;
    }

    bool finish()
    {
        deflater->finish();
        writeChunks(true);
        chunk("IEND", nullptr, 0);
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
    if (m_file->failed || m_file->coloured)
        return false;
    if (!m_file->writeRows(image, rows) && !m_file->coloured)
        m_file->failed = true;
    return !m_file->failed && !m_file->coloured;
}

bool PngRowWriter::coloured() const
{
    return m_file->coloured;
}

bool PngRowWriter::finish()
{
    if (m_file->failed || m_file->coloured)
        return false;
    if (!m_file->finish())
        m_file->failed = true;
    return !m_file->failed;
}

// A row at a time, without a branch per pixel: the compiler makes vector
// code of it.
bool IsGreyImage(const QImage& image)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* __restrict line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint colored = 0;
        for (int x = 0; x < width; ++x)
            addColourBits(colored, line[x]);
        if (colored & 0xFF)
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
    if (given.format() == QImage::Format_RGB32 && IsGreyImage(given)) {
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
