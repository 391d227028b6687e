#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Compresses bytes into a zlib stream (RFC 1950, 1951) as literals and runs
// of the byte before, in blocks of their own Huffman codes: what zlib's run
// strategy writes, for the rows of a picture that are mostly runs (a sign's
// sheet, each row stored as its difference from the row above, is mostly
// zero). A run is found eight bytes at a time, where zlib looks at each byte;
// a sheet thousands of pixels wide is millions of bytes.
class RunDeflater
{
public:
    // The stream is appended to `out`; the caller may take bytes out of it
    // between the calls.
    explicit RunDeflater(std::vector<unsigned char>& out);

    void add(const unsigned char* data, size_t size);
    // Ends the stream; nothing may be added after.
    void finish();

private:
    void literal(unsigned char byte);
    void run(int length);
    void writeBlock();
    void putBits(uint32_t bits, int count);
    void flushBits();

    // Literals, the end of a block and the run lengths.
    static constexpr int LiteralSymbols = 286;

    std::vector<unsigned char>& m_out;
    // Literals as themselves, runs as 256 + their length.
    std::vector<uint16_t> m_tokens;
    uint32_t m_literalFrequencies[LiteralSymbols] = {};
    uint64_t m_bits = 0;
    int m_bitCount = 0;
    uint32_t m_adler = 1;
    int m_previous = -1;
};
