#include "platform/papersizes.h"

#include <QSizeF>
#include <gtest/gtest.h>

TEST(PaperSizes, EveryWindowsCodeOneToTwentyThreeMapsToItsSheetAndBack)
{
    // The Windows sizes of DMPAPER_LETTER (1) … DMPAPER_ENV_14 (23), in points.
    struct Case
    {
        int code;
        int width, height;
        int codeOfTheSize; // what the size alone maps back to
    } cases[] = {
        {1, 612, 792, 1},   {2, 612, 792, 2},   {3, 792, 1224, 3},  {4, 1224, 792, 4},
        {5, 612, 1008, 5},  {6, 396, 612, 6},   {7, 522, 756, 7},   {8, 842, 1191, 8},
        {9, 595, 842, 9},   {10, 595, 842, 10}, {11, 420, 595, 11}, {12, 729, 1032, 12}, // JIS B4
        {13, 516, 729, 13}, {14, 612, 936, 41}, {15, 610, 780, 15}, {16, 720, 1008, 16},
        {17, 792, 1224, 3}, {18, 612, 792, 18}, {19, 279, 639, 19}, {20, 297, 684, 20},
        {21, 324, 747, 21}, {22, 342, 792, 22}, {23, 360, 828, 23},
    };
    for (const Case& c : cases) {
        const auto size = pageSizeForPaperCode(c.code);
        ASSERT_TRUE(size.has_value()) << c.code;
        EXPECT_EQ(size->sizePoints(), QSize(c.width, c.height)) << c.code;
        // Folio (8½ × 13 in) shares its size with the German fanfold legal
        // sheet, and 11 × 17 in with Tabloid: the size alone names the other.
        EXPECT_EQ(paperCodeForPageSize(*size), c.codeOfTheSize) << c.code;
        // The code the printer was given survives while its size is current.
        EXPECT_EQ(reportedPaperCode(c.code, *size), c.code) << c.code;
    }
}

TEST(PaperSizes, OtherSizesAreCustom)
{
    const QPageSize custom(QSizeF(100, 148.5), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    EXPECT_EQ(paperCodeForPageSize(custom), CustomPaperCode);
    EXPECT_EQ(paperCodeForPageSize(QPageSize()), CustomPaperCode);
    // A code given earlier does not outlive a change to another size.
    EXPECT_EQ(reportedPaperCode(9, custom), CustomPaperCode);
    EXPECT_EQ(reportedPaperCode(17, QPageSize(QPageSize::A4)), 9);
    for (int code : {0, -1, CustomPaperCode})
        EXPECT_FALSE(pageSizeForPaperCode(code).has_value()) << code;
}
