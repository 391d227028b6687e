/*
 * Checks that colour values hold red in the low byte and blue in the high one, and where the lists
 * end.
 */
#include "model/colors.h"

#include <gtest/gtest.h>

TEST(StandardColors, ValuesAreBgr)
{
    EXPECT_EQ(StandardColors::value(9), 0x000000FFu); // 赤色
    EXPECT_EQ(StandardColors::value(11), 0x00FF0000u); // 青色
    EXPECT_EQ(StandardColors::names().size(), 16);
    EXPECT_EQ(StandardColors::lineNames().last(), QStringLiteral("「その他」の色"));
    EXPECT_EQ(StandardColors::names().last(), QStringLiteral("その他"));
}
