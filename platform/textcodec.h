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

// Bytes to text. Byte sequences that are not valid in the encoding become
// U+FFFD; decoding never fails.
QString decode(QByteArrayView bytes, TextEncoding encoding);

// Text to bytes. For CP932, characters that it cannot hold become "?"; use
// canEncode first where that matters.
QByteArray encode(const QString& text, TextEncoding encoding);

// Whether every character of the text exists in the encoding. A few
// characters come back as their CP932 look-alikes (WAVE DASH U+301C as
// FULLWIDTH TILDE U+FF5E, MINUS SIGN as FULLWIDTH HYPHEN-MINUS …), the forms
// Windows itself uses for them; they count as held.
bool canEncode(const QString& text, TextEncoding encoding);

// The length of the longest start of the bytes that does not end inside a
// character: a value cut after a number of bytes may end in the first byte
// of a character, which would otherwise decode as U+FFFD.
qsizetype wholeCharactersLength(QByteArrayView bytes, TextEncoding encoding);

} // namespace TextCodec
