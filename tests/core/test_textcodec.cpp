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

TEST(TextCodec, InvalidBytesBecomeReplacementCharacters)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"a\x80"
         "b",
         QStringLiteral("a\uFFFDb")},
        {"\xFD\xFE\xFF", QStringLiteral("\uFFFD\uFFFD\uFFFD")},
        {"ab\x82", QStringLiteral("ab\uFFFD")}, // a lead byte cut off at the end
        {"\x82\x20", QStringLiteral("\uFFFD ")}, // a lead byte before a byte that cannot follow it
        {"\x82\xA0", QStringLiteral("あ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextCodec::decode(c.bytes, TextEncoding::Cp932), c.text) << c.bytes.toHex().constData();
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
