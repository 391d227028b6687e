/*
 * Checks conversions from double to integer: ties and signs in a table, then an unusual rounding
 * mode, then values outside int, which stop at its limits, and NaN, which gives 0.
 */
#include "model/rounding.h"

#include <cfenv>
#include <gtest/gtest.h>
#include <limits>

namespace {
struct Case
{
    double value;
    int halfEven;
    int halfAway;
    int trunc;
};

const Case kCases[] = {
    {0.5, 0, 1, 0},     {1.5, 2, 2, 1},
    {2.5, 2, 3, 2},     {-0.5, 0, -1, 0},
    {-1.5, -2, -2, -1}, {-2.5, -2, -3, -2},
    {2.4999, 2, 2, 2},  {2.5001, 3, 3, 2},
    {-2.7, -3, -3, -2}, {2362.2056, 2362, 2362, 2362},
    {0.0, 0, 0, 0},
};
} // namespace

TEST(Rounding, TableOfCases)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.halfEven);
        EXPECT_EQ(roundHalfAway(c.value), c.halfAway);
        EXPECT_EQ(truncToInt(c.value), c.trunc);
    }
}

TEST(Rounding, HalfEvenIgnoresTheRoundingMode)
{
    const int saved = std::fegetround();
    // A conversion that followed this mode would give 3 and -3. Results are stored first, so the
    // mode is back before gtest does its work.
    std::fesetround(FE_UPWARD);
    const int up = roundHalfEven(2.5);
    const int down = roundHalfEven(-3.5);
    std::fesetround(saved);
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, -4);
}

TEST(Rounding, OutOfRangeSaturatesAndNanIsZero)
{
    EXPECT_EQ(roundHalfEven(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(truncToInt(-1e12), std::numeric_limits<int>::min());
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
    // The 64-bit form has room for 1e12 and returns it whole.
    EXPECT_EQ(roundHalfEven64(1e12), qint64(1000000000000));
}
