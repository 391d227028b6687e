#include "platform/rundeflater.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <zlib.h>

namespace {

std::vector<unsigned char> inflated(const std::vector<unsigned char>& stream, size_t size)
{
    std::vector<unsigned char> out(size + 1);
    uLongf length = uLongf(out.size());
    const int result = uncompress(out.data(), &length, stream.data(), uLong(stream.size()));
    EXPECT_EQ(result, Z_OK);
    out.resize(result == Z_OK ? length : 0);
    return out;
}

std::vector<unsigned char> deflated(const std::vector<unsigned char>& data, size_t piece)
{
    std::vector<unsigned char> stream;
    RunDeflater deflater(stream);
    for (size_t i = 0; i < data.size(); i += piece)
        deflater.add(data.data() + i, std::min(piece, data.size() - i));
    deflater.finish();
    return stream;
}

// Rows of a sheet stored as differences from the row above: mostly zero,
// a few bytes of edges where letters begin and end.
std::vector<unsigned char> sheetRows(int width, int rows)
{
    std::vector<unsigned char> data;
    std::mt19937 random(7);
    for (int y = 0; y < rows; ++y) {
        data.push_back(2);
        std::vector<unsigned char> row(size_t(width), 0);
        if (y % 5 != 0)
            for (int edge = 0; edge < 6; ++edge)
                for (int x = int(random() % uint32_t(width - 4)), n = 0; n < 4; ++n)
                    row[size_t(x + n)] = static_cast<unsigned char>(random());
        data.insert(data.end(), row.begin(), row.end());
    }
    return data;
}

} // namespace

// Whatever the bytes and however they are handed over, zlib reads back
// exactly them: runs shorter and longer than a run can be, runs across the
// pieces, bytes of every value, blocks of codes one after another.
TEST(RunDeflater, ZlibReadsBackTheSameBytes)
{
    std::mt19937 random(1);
    std::vector<unsigned char> noise(100'000);
    for (unsigned char& b : noise)
        b = static_cast<unsigned char>(random());
    // Bytes as often as the Fibonacci numbers, shuffled: Huffman's code for
    // them would be longer than a code may be.
    std::vector<unsigned char> skewed;
    for (int k = 0, a = 1, b = 1; k < 19; ++k, b = a + b, a = b - a)
        skewed.insert(skewed.end(), size_t(a), static_cast<unsigned char>(k * 13));
    std::shuffle(skewed.begin(), skewed.end(), random);
    std::vector<unsigned char> runs;
    for (int length : {1, 2, 3, 4, 10, 257, 258, 259, 260, 516, 517, 1000, 70'000})
        runs.insert(runs.end(), size_t(length), static_cast<unsigned char>(length));
    struct Case
    {
        const char* name;
        std::vector<unsigned char> data;
    };
    const Case cases[] = {
        {"nothing", {}}, {"one byte", {42}}, {"zeros", std::vector<unsigned char>(1'000'000, 0)},
        {"runs", runs},  {"noise", noise},   {"sheet", sheetRows(3200, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const size_t piece : {size_t(1), size_t(7), size_t(3201), size_t(1) << 30}) {
            SCOPED_TRACE(piece);
            if (piece == 1 && c.data.size() > 200'000)
                continue;
            EXPECT_EQ(inflated(deflated(c.data, piece), c.data.size()), c.data);
        }
    }
}

// On a sheet's rows it packs about as tight as zlib's own run strategy.
TEST(RunDeflater, PacksASheetAsZlibsRunsDo)
{
    const std::vector<unsigned char> data = sheetRows(3200, 400);
    const std::vector<unsigned char> ours = deflated(data, 3201);
    std::vector<unsigned char> theirs(compressBound(uLong(data.size())));
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE), Z_OK);
    z.next_in = const_cast<unsigned char*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = theirs.data();
    z.avail_out = uInt(theirs.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    const size_t zlibSize = z.total_out;
    deflateEnd(&z);
    EXPECT_LE(double(ours.size()), 1.1 * double(zlibSize)) << ours.size() << " against " << zlibSize;
}
