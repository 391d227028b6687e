#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The two encodings of the program's text files: the Japanese Windows code
// page CP932 (Windows-31J), which every file uses unless it says otherwise,
// and UTF-8 for text that CP932 cannot hold.
enum class TextEncoding
{
    Cp932,
    Utf8,
};

namespace TextCodec {

// Bytes to text; decoding never fails. For CP932, a byte that begins no
// character it defines (0x80, 0xA0, 0xFD to 0xFF, a lead byte without its
// trail byte) becomes a kept byte, a private code point that encode turns
// back into the same byte, so that a file from Windows comes back as it was;
// a pair of a lead and a trail byte that CP932 leaves undefined becomes two.
// For UTF-8, byte sequences that are not valid become U+FFFD.
QString decode(QByteArrayView bytes, TextEncoding encoding);

// Text to bytes. For CP932, kept bytes become their bytes again and
// characters that it cannot hold become "?"; use canEncode first where that
// matters.
QByteArray encode(const QString& text, TextEncoding encoding);

// Whether a character of decoded text stands for a kept byte.
bool isKeptByte(QChar c);

// Whether every character of the text exists in the encoding. A few
// characters come back as their CP932 look-alikes (WAVE DASH U+301C as
// FULLWIDTH TILDE U+FF5E, MINUS SIGN as FULLWIDTH HYPHEN-MINUS …), the forms
// Windows itself uses for them; they count as held, and so do kept bytes.
bool canEncode(const QString& text, TextEncoding encoding);

// The length of the longest start of the bytes that does not end inside a
// character: a value cut after a number of bytes may end in the first byte
// of a character, which would otherwise decode as U+FFFD.
qsizetype wholeCharactersLength(QByteArrayView bytes, TextEncoding encoding);

} // namespace TextCodec
