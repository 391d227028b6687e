/*
 * Turns bytes into a zlib stream of literals and runs of the previous byte. add() updates the
 * checksum, splits its input into tokens and counts their symbols; at 16384 waiting tokens
 * writeBlock() builds Huffman codes from the counts and sends the header and the tokens through
 * putBits(). Bits left in m_bits carry over from one block to the next, so blocks do not start on
 * byte boundaries. finish() has to come last: it writes the waiting tokens, an empty final block
 * and the checksum.
 */
#include "platform/rundeflater.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <queue>
#include <utility>
#include <zlib.h>

namespace {

// Tokens to a block: each block has Huffman codes of its own.
constexpr size_t BlockTokens = 16384;
constexpr int LongestRun = 258;
constexpr int EndOfBlock = 256;
constexpr int CodeLengthSymbols = 19;

// The symbol of each run length, 3 to 258, and its extra bits.
struct LengthCode
{
    uint16_t symbol = 0;
    uint8_t extraBits = 0;
    uint8_t extra = 0;
};

const std::array<LengthCode, LongestRun + 1>& lengthCodes()
{
    static const std::array<LengthCode, LongestRun + 1> table = [] {
        // The shortest length of each symbol from 257 up. Length 20 falls under base 19 at index
        // 12: symbol 269, two extra bits, holding 1. Length 258 has a symbol of its own without
        // extra bits.
        constexpr int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        constexpr int extraBits[29]
            = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        std::array<LengthCode, LongestRun + 1> t{};
        int code = 0;
        for (int length = 3; length <= LongestRun; ++length) {
            while (code + 1 < 29 && base[code + 1] <= length)
                ++code;
            t[size_t(length)]
                = {uint16_t(257 + code), uint8_t(extraBits[code]), uint8_t(length - base[code])};
        }
        return t;
    }();
    return table;
}

// Lengths of at most `limit` bits of a complete prefix code for the
// symbols of nonzero frequency (two at least, one added if need be):
// Huffman's, with the frequencies flattened until the longest fits.
void codeLengths(const uint32_t* frequencies, int count, int limit, uint8_t* lengths)
{
    std::vector<uint64_t> f(frequencies, frequencies + count);
    int used = int(std::count_if(f.begin(), f.end(), [](uint64_t x) { return x > 0; }));
    // A lone symbol would be the root of its tree at depth 0, and a length of 0 means unused, so
    // it would get no code.
    for (int s = 0; s < count && used < 2; ++s)
        if (f[size_t(s)] == 0) {
            f[size_t(s)] = 1;
            ++used;
        }
    for (;;) {
        using Node = std::pair<uint64_t, int>;
        // Leaves are numbered by symbol and joined nodes from count up. Equal frequencies are
        // ordered by that number, so the same counts give the same lengths.
        std::priority_queue<Node, std::vector<Node>, std::greater<Node>> heap;
        std::vector<int> parent(size_t(count), -1);
        for (int s = 0; s < count; ++s)
            if (f[size_t(s)] > 0)
                heap.push({f[size_t(s)], s});
        while (heap.size() > 1) {
            const Node a = heap.top();
            heap.pop();
            const Node b = heap.top();
            heap.pop();
            const int joined = int(parent.size());
            parent.push_back(-1);
            parent[size_t(a.second)] = joined;
            parent[size_t(b.second)] = joined;
            heap.push({a.first + b.first, joined});
        }
        int longest = 0;
        for (int s = 0; s < count; ++s) {
            int depth = 0;
            if (f[size_t(s)] > 0)
                for (int n = s; parent[size_t(n)] >= 0; n = parent[size_t(n)])
                    ++depth;
            lengths[s] = uint8_t(depth);
            longest = std::max(longest, depth);
        }
        if (longest <= limit)
            return;
        // Rounding up keeps a used symbol at 1 or more, so none loses its code, while 1000 against
        // 1 becomes 500 against 1. At worst all reach 1 and the tree is nearly level: depth 9 for
        // 286 symbols.
        for (uint64_t& x : f)
            if (x > 0)
                x = (x + 1) / 2;
    }
}

// The codes of the lengths, in the order the stream is read: bit by bit
// from the first, where the stream packs its bits from the lowest.
void canonicalCodes(const uint8_t* lengths, int count, uint16_t* codes)
{
    int lengthCount[16] = {};
    for (int s = 0; s < count; ++s)
        ++lengthCount[lengths[s]];
    // Unused symbols take no codes and must not shift the first code of length 1.
    lengthCount[0] = 0;
    int next[16] = {};
    int code = 0;
    // Finds the first code of each length. Lengths 2, 1, 3, 3 start at 0, 2 and 6, giving the
    // codes 10, 0, 110 and 111; the last loop turns 110 round into 011.
    for (int bits = 1; bits < 16; ++bits) {
        code = (code + lengthCount[bits - 1]) << 1;
        next[bits] = code;
    }
    for (int s = 0; s < count; ++s) {
        const int length = lengths[s];
        if (length == 0)
            continue;
        const int c = next[length]++;
        int reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((c >> i) & 1) << (length - 1 - i);
        codes[s] = uint16_t(reversed);
    }
}

// How many of the first `most` bytes equal `byte`, eight at a time.
size_t runOf(const unsigned char* p, size_t most, unsigned char byte)
{
    const uint64_t pattern = 0x0101010101010101ULL * byte;
    size_t n = 0;
    for (; n + 8 <= most; n += 8) {
        uint64_t word;
        // Copied because p + n need not be aligned for a 64-bit read.
        std::memcpy(&word, p + n, sizeof word);
        const uint64_t differs = word ^ pattern;
        // The first byte in memory that differs is the lowest nonzero one on a little-endian
        // machine: 0x050000 has 16 zero bits below it, so two bytes matched.
        if (differs != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return n + size_t(std::countr_zero(differs) / 8);
            else
                return n + size_t(std::countl_zero(differs) / 8);
        }
    }
    while (n < most && p[n] == byte)
        ++n;
    return n;
}

} // namespace

RunDeflater::RunDeflater(std::vector<unsigned char>& out)
    : m_out(out)
{
    // Deflate with a window of 32 KiB, written at the fastest level.
    m_out.push_back(0x78);
    // The two bytes read together, 0x7801, are 31 times 991; zlib readers refuse a header that is
    // no multiple of 31.
    m_out.push_back(0x01);
    m_tokens.reserve(BlockTokens);
}

void RunDeflater::add(const unsigned char* data, size_t size)
{
    if (size == 0)
        return;
    // The checksum covers the bytes as given, before compression.
    m_adler = uint32_t(adler32_z(m_adler, data, size));
    size_t i = 0;
    while (i < size) {
        // Negative until the first byte, which has nothing to repeat. The value is kept between
        // calls, so a run may go on from the end of the previous data.
        if (m_previous >= 0) {
            const size_t most = std::min(size - i, size_t(LongestRun));
            const size_t length = runOf(data + i, most, static_cast<unsigned char>(m_previous));
            // Deflate has no match shorter than 3. After a run m_previous still holds, so 600
            // equal bytes at the start become a literal and runs of 258, 258 and 83.
            if (length >= 3) {
                run(int(length));
                i += length;
                continue;
            }
        }
        literal(data[i]);
        m_previous = data[i];
        ++i;
    }
}

void RunDeflater::literal(unsigned char byte)
{
    m_tokens.push_back(byte);
    ++m_literalFrequencies[byte];
    if (m_tokens.size() >= BlockTokens)
        writeBlock();
}

void RunDeflater::run(int length)
{
    // Runs give tokens 259 to 514, which cannot be mistaken for a literal.
    m_tokens.push_back(uint16_t(256 + length));
    ++m_literalFrequencies[lengthCodes()[size_t(length)].symbol];
    if (m_tokens.size() >= BlockTokens)
        writeBlock();
}

void RunDeflater::putBits(uint32_t bits, int count)
{
    // Fewer than 32 bits are waiting here and callers add 15 at most, so 64 bits suffice. Bits
    // above count must be zero, or they would spoil what follows.
    m_bits |= uint64_t(bits) << m_bitCount;
    m_bitCount += count;
    if (m_bitCount >= 32) {
        const uint32_t low = uint32_t(m_bits);
        const unsigned char bytes[4]
            = {static_cast<unsigned char>(low), static_cast<unsigned char>(low >> 8),
               static_cast<unsigned char>(low >> 16), static_cast<unsigned char>(low >> 24)};
        m_out.insert(m_out.end(), bytes, bytes + 4);
        m_bits >>= 32;
        m_bitCount -= 32;
    }
}

void RunDeflater::flushBits()
{
    // The last byte is filled up with zero bits. Ten waiting bits give two bytes and leave the
    // count at -6, hence the reset below.
    while (m_bitCount > 0) {
        m_out.push_back(static_cast<unsigned char>(m_bits));
        m_bits >>= 8;
        m_bitCount -= 8;
    }
    m_bits = 0;
    m_bitCount = 0;
}

void RunDeflater::writeBlock()
{
    uint32_t frequencies[LiteralSymbols];
    std::copy(std::begin(m_literalFrequencies), std::end(m_literalFrequencies), frequencies);
    // No token stands for the end of the block, so its single use is counted here; without it the
    // symbol might get no code.
    frequencies[EndOfBlock] = 1;
    uint8_t literalLengths[LiteralSymbols];
    codeLengths(frequencies, LiteralSymbols, 15, literalLengths);
    uint16_t literalCodes[LiteralSymbols] = {};
    canonicalCodes(literalLengths, LiteralSymbols, literalCodes);
    // Runs are all at distance 1: two distance codes of one bit make a
    // complete code, which every reader takes.
    const uint8_t distanceLengths[2] = {1, 1};
    uint16_t distanceCodes[2] = {};
    canonicalCodes(distanceLengths, 2, distanceCodes);

    // Unused symbols at the end are left out, but never the end of block at 256, as the header
    // stores the count less 257.
    int literalCount = LiteralSymbols;
    while (literalCount > 257 && literalLengths[literalCount - 1] == 0)
        --literalCount;
    std::vector<uint8_t> lengths(literalLengths, literalLengths + literalCount);
    lengths.insert(lengths.end(), distanceLengths, distanceLengths + 2);

    // The lengths themselves, runs of zeros as one symbol.
    struct LengthSymbol
    {
        uint8_t symbol;
        uint8_t extra;
    };
    std::vector<LengthSymbol> sequence;
    uint32_t lengthFrequencies[CodeLengthSymbols] = {};
    for (size_t i = 0; i < lengths.size();) {
        size_t zeros = 0;
        // Symbol 18 holds 11 to 138 zeros in seven extra bits, symbol 17 holds 3 to 10 in three.
        // So 140 zeros become one symbol 18 with extra 127 and two plain zeros.
        while (i + zeros < lengths.size() && lengths[i + zeros] == 0 && zeros < 138)
            ++zeros;
        if (zeros >= 11) {
            sequence.push_back({18, uint8_t(zeros - 11)});
            i += zeros;
        } else if (zeros >= 3) {
            sequence.push_back({17, uint8_t(zeros - 3)});
            i += zeros;
        } else {
            sequence.push_back({lengths[i], 0});
            ++i;
        }
        ++lengthFrequencies[sequence.back().symbol];
    }
    uint8_t codeLengthLengths[CodeLengthSymbols];
    // These lengths are stored in three bits each, which hold no more than 7.
    codeLengths(lengthFrequencies, CodeLengthSymbols, 7, codeLengthLengths);
    uint16_t codeLengthCodes[CodeLengthSymbols] = {};
    canonicalCodes(codeLengthLengths, CodeLengthSymbols, codeLengthCodes);
    // The order deflate stores them in, rarer lengths towards the end, so that the zeros there can
    // be cut off.
    constexpr int order[CodeLengthSymbols]
        = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int codeLengthCount = CodeLengthSymbols;
    while (codeLengthCount > 4 && codeLengthLengths[order[codeLengthCount - 1]] == 0)
        --codeLengthCount;

    putBits(0, 1); // not the last block
    putBits(2, 2); // Huffman codes of its own
    putBits(uint32_t(literalCount - 257), 5);
    putBits(2 - 1, 5);
    putBits(uint32_t(codeLengthCount - 4), 4);
    for (int i = 0; i < codeLengthCount; ++i)
        putBits(codeLengthLengths[order[i]], 3);
    for (const LengthSymbol& s : sequence) {
        putBits(codeLengthCodes[s.symbol], codeLengthLengths[s.symbol]);
        if (s.symbol == 17)
            putBits(s.extra, 3);
        else if (s.symbol == 18)
            putBits(s.extra, 7);
    }

    const std::array<LengthCode, LongestRun + 1>& codes = lengthCodes();
    for (const uint16_t token : m_tokens) {
        if (token < 256) {
            putBits(literalCodes[token], literalLengths[token]);
            continue;
        }
        const LengthCode& c = codes[size_t(token - 256)];
        // A reader expects the length symbol, its extra bits, then the distance, here one bit for
        // distance 1.
        putBits(literalCodes[c.symbol], literalLengths[c.symbol]);
        if (c.extraBits > 0)
            putBits(c.extra, c.extraBits);
        putBits(distanceCodes[0], 1);
    }
    putBits(literalCodes[EndOfBlock], literalLengths[EndOfBlock]);

    // The counts start afresh for the next block, but m_previous and the waiting bits stay, as the
    // stream goes on.
    m_tokens.clear();
    std::fill(std::begin(m_literalFrequencies), std::end(m_literalFrequencies), 0);
}

void RunDeflater::finish()
{
    // Nothing waits if the last token just filled a block, or if no byte was ever added.
    if (!m_tokens.empty())
        writeBlock();
    // The last block: empty, of the fixed codes, whose end is seven zero bits.
    putBits(1, 1);
    putBits(1, 2);
    putBits(0, 7);
    flushBits();
    // The checksum goes highest byte first, unlike the bits before it, and starts on the byte
    // boundary flushBits() has made.
    for (int shift = 24; shift >= 0; shift -= 8)
        m_out.push_back(static_cast<unsigned char>(m_adler >> shift));
}
