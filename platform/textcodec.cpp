#include "platform/textcodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <optional>

namespace {

// One iconv conversion descriptor per direction and thread, opened on first
// use and reset before every conversion.
class Converter
{
public:
    Converter(const char* to, const char* from)
        : m_cd(iconv_open(to, from))
    { }
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of the input. Where the input cannot be converted,
    // onInvalid(output so far, the input left) may append to the output and
    // returns how many input bytes to skip (at least 1 is skipped).
    template <typename OnInvalid> QByteArray convert(const char* data, size_t size, OnInvalid onInvalid)
    {
        QByteArray out;
        if (!valid() || size == 0)
            return out;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.resize(static_cast<qsizetype>(size * 2 + 16));
        char* in = const_cast<char*>(data);
        size_t inLeft = size;
        size_t used = 0;
        while (inLeft > 0) {
            char* outPtr = out.data() + used;
            size_t outLeft = static_cast<size_t>(out.size()) - used;
            const size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            used = static_cast<size_t>(outPtr - out.data());
            if (rc != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ, or EINVAL for a sequence cut off at the end.
            out.resize(static_cast<qsizetype>(used));
            const size_t skip
                = std::min(inLeft, std::max<size_t>(1, onInvalid(out, QByteArrayView(in, inLeft))));
            used = static_cast<size_t>(out.size());
            if (out.size() < static_cast<qsizetype>(used + inLeft * 2 + 16))
                out.resize(static_cast<qsizetype>(used + inLeft * 2 + 16));
            in += skip;
            inLeft -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(static_cast<qsizetype>(used));
        return out;
    }

private:
    iconv_t m_cd;
};

Converter& fromCp932()
{
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

Converter& toCp932()
{
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Kept bytes 0x40 … 0xFF (a trail byte may lie in the ASCII range) are the
// private code points U+F740 … U+F7FF, apart from the user-defined
// characters CP932 maps to U+E000 … U+E757.
constexpr char16_t KeptBytes = 0xF700;
constexpr unsigned char FirstKeptByte = 0x40;

bool isCp932Lead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isCp932Trail(unsigned char b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

void appendKeptByte(QByteArray& utf8, unsigned char b)
{
    if (b < FirstKeptByte) {
        utf8.append("\xEF\xBF\xBD"); // U+FFFD; CP932 defines every such byte
        return;
    }
    utf8.append(QString(QChar(char16_t(KeptBytes + b))).toUtf8());
}

// The byte a kept byte's UTF-8 form at the start of the input stands for.
std::optional<unsigned char> keptByteAt(QByteArrayView utf8)
{
    if (utf8.size() < 3 || static_cast<unsigned char>(utf8[0]) != 0xEF)
        return std::nullopt;
    const auto second = static_cast<unsigned char>(utf8[1]);
    const auto third = static_cast<unsigned char>(utf8[2]);
    if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80)
        return std::nullopt;
    const int codePoint = 0xF000 | ((second & 0x3F) << 6) | (third & 0x3F);
    if (codePoint < KeptBytes + FirstKeptByte || codePoint > KeptBytes + 0xFF)
        return std::nullopt;
    return static_cast<unsigned char>(codePoint - KeptBytes);
}

} // namespace

namespace TextCodec {

bool isKeptByte(QChar c)
{
    return c.unicode() >= KeptBytes + FirstKeptByte && c.unicode() <= KeptBytes + 0xFF;
}

QString decode(QByteArrayView bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes);
    // Pure ASCII is the same in CP932 and needs no converter.
    bool ascii = true;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes);
    const QByteArray utf8 = fromCp932().convert(
        bytes.data(), static_cast<size_t>(bytes.size()), [](QByteArray& out, QByteArrayView rest) {
            const auto first = static_cast<unsigned char>(rest[0]);
            // A lead and a trail byte are one character to Windows, even one
            // that CP932 leaves undefined.
            const bool pair
                = rest.size() >= 2 && isCp932Lead(first) && isCp932Trail(static_cast<unsigned char>(rest[1]));
            appendKeptByte(out, first);
            if (pair)
                appendKeptByte(out, static_cast<unsigned char>(rest[1]));
            return size_t(pair ? 2 : 1);
        });
    return QString::fromUtf8(utf8);
}

QByteArray encode(const QString& text, TextEncoding encoding)
{
    const QByteArray utf8 = text.toUtf8();
    if (encoding == TextEncoding::Utf8)
        return utf8;
    return toCp932().convert(utf8.constData(), static_cast<size_t>(utf8.size()),
                             [](QByteArray& out, QByteArrayView rest) {
                                 if (const std::optional<unsigned char> b = keptByteAt(rest)) {
                                     out.append(char(*b));
                                     return size_t(3);
                                 }
                                 out.append('?');
                                 return utf8SequenceLength(static_cast<unsigned char>(rest.front()));
                             });
}

bool canEncode(const QString& text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return true;
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return true;
    bool failed = false;
    const QByteArray utf8 = text.toUtf8();
    toCp932().convert(utf8.constData(), static_cast<size_t>(utf8.size()),
                      [&](QByteArray&, QByteArrayView rest) {
                          if (keptByteAt(rest))
                              return size_t(3);
                          failed = true;
                          return utf8SequenceLength(static_cast<unsigned char>(rest.front()));
                      });
    return !failed;
}

qsizetype wholeCharactersLength(QByteArrayView bytes, TextEncoding encoding)
{
    const qsizetype size = bytes.size();
    if (encoding == TextEncoding::Utf8) {
        // Back over the continuation bytes to the start of the last character.
        qsizetype start = size;
        while (start > 0 && size - start < 4 && (static_cast<unsigned char>(bytes[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start == 0)
            return size;
        const auto lead = static_cast<unsigned char>(bytes[start - 1]);
        const auto needed = static_cast<qsizetype>(utf8SequenceLength(lead));
        return lead >= 0xC0 && size - (start - 1) < needed ? start - 1 : size;
    }
    // A trail byte of CP932 can look like a lead byte: only a walk from the
    // start tells which byte begins a character.
    qsizetype i = 0;
    while (i < size) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const bool lead = isCp932Lead(b);
        if (lead && i + 1 == size)
            return i;
        i += lead ? 2 : 1;
    }
    return size;
}

} // namespace TextCodec
