#include "platform/textcodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, JapaneseInCp932)
{
    const QString line = QStringLiteral("営業中 ｶﾀｶﾅ");
    const QByteArray bytes("\x89\x63\x8B\xC6\x92\x86\x20\xB6\xC0\xB6\xC5");
    EXPECT_EQ(TextCodec::encode(line, TextEncoding::Cp932), bytes);
    EXPECT_EQ(TextCodec::decode(bytes, TextEncoding::Cp932), line);
    EXPECT_TRUE(TextCodec::canEncode(line, TextEncoding::Cp932));
}

TEST(TextCodec, WhatCp932CannotHold)
{
    for (const QString& text : {QStringLiteral("𠮷野家"), QStringLiteral("🍣"), QStringLiteral("Ελλάδα ü")}) {
        EXPECT_FALSE(TextCodec::canEncode(text, TextEncoding::Cp932)) << qPrintable(text);
        EXPECT_TRUE(TextCodec::canEncode(text, TextEncoding::Utf8));
        EXPECT_EQ(TextCodec::decode(TextCodec::encode(text, TextEncoding::Utf8), TextEncoding::Utf8), text);
    }
    EXPECT_EQ(TextCodec::encode(QStringLiteral("a𠮷b"), TextEncoding::Cp932), QByteArray("a?b"));
}

// The private code point a byte that is no CP932 character is kept as.
QString kept(unsigned char b)
{
    return QString(QChar(char16_t(0xF700 + b)));
}

TEST(TextCodec, BytesThatAreNoCp932CharacterComeBackByteForByte)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"a\x80"
         "b",
         QStringLiteral("a") + kept(0x80) + QStringLiteral("b")},
        {"\xA0\xFD\xFE\xFF", kept(0xA0) + kept(0xFD) + kept(0xFE) + kept(0xFF)},
        {"ab\x82", QStringLiteral("ab") + kept(0x82)}, // a lead byte at the end
        {"\x82\x20", kept(0x82) + QStringLiteral(" ")}, // a lead byte before a byte that cannot follow it
        {"\x81\xFD"
         "c",
         kept(0x81) + kept(0xFD) + QStringLiteral("c")}, // a trail byte out of range
        {"\x85\x40", kept(0x85) + kept(0x40)}, // a pair CP932 leaves undefined stays a pair
        {"\x82\xA0\x80", QStringLiteral("あ") + kept(0x80)},
        {"\xF0\x40", QStringLiteral("\uE000")}, // a user-defined character is one
    };
    for (const auto& c : cases) {
        const QString text = TextCodec::decode(c.bytes, TextEncoding::Cp932);
        EXPECT_EQ(text, c.text) << c.bytes.toHex().constData();
        EXPECT_TRUE(TextCodec::canEncode(text, TextEncoding::Cp932)) << c.bytes.toHex().constData();
        EXPECT_EQ(TextCodec::encode(text, TextEncoding::Cp932), c.bytes) << c.bytes.toHex().constData();
        // Typed into a UTF-8 document, the kept bytes stay what they are.
        EXPECT_EQ(TextCodec::decode(TextCodec::encode(text, TextEncoding::Utf8), TextEncoding::Utf8), text);
    }
    EXPECT_TRUE(TextCodec::isKeptByte(kept(0x80)[0]));
    EXPECT_FALSE(TextCodec::isKeptByte(QChar(0xE000)));
    EXPECT_EQ(TextCodec::decode("a\xFF"
                                "b",
                                TextEncoding::Utf8),
              QStringLiteral("a\uFFFDb"));
}

TEST(TextCodec, BackslashAndTildeStayAscii)
{
    EXPECT_EQ(TextCodec::decode("C:\\~", TextEncoding::Cp932), QStringLiteral("C:\\~"));
    EXPECT_EQ(TextCodec::encode(QStringLiteral("\\~"), TextEncoding::Cp932), QByteArray("\\~"));
}

} // namespace
