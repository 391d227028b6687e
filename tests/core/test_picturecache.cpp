#include "render/picturecache.h"

#include <gtest/gtest.h>

namespace {

QByteArray key(const char* text)
{
    return PictureKey().operator<<(text).bytes();
}

} // namespace

// The pictures used least recently go first once the budget is spent; one
// larger than the largest kept is not kept at all.
TEST(PictureCache, DropsTheLeastRecentlyUsedBeyondItsBudget)
{
    PictureCache<int> cache(100, 60);
    cache.insert(key("a"), 1, 40);
    cache.insert(key("b"), 2, 40);
    ASSERT_EQ(cache.find(key("a")), 1); // a is now the more recent
    cache.insert(key("c"), 3, 40);
    EXPECT_EQ(cache.find(key("a")), 1);
    EXPECT_EQ(cache.find(key("b")), std::nullopt);
    EXPECT_EQ(cache.find(key("c")), 3);
    cache.insert(key("d"), 4, 61);
    EXPECT_EQ(cache.find(key("d")), std::nullopt);
    EXPECT_EQ(cache.find(key("a")), 1);
    // A key kept again replaces its picture and its size: 60 and 40 bytes
    // fill the budget, and 10 more drop c.
    cache.insert(key("a"), 5, 60);
    EXPECT_EQ(cache.find(key("a")), 5);
    EXPECT_EQ(cache.find(key("c")), 3);
    cache.find(key("a"));
    cache.insert(key("e"), 6, 10);
    EXPECT_EQ(cache.find(key("c")), std::nullopt);
    EXPECT_EQ(cache.find(key("a")), 5);
    EXPECT_EQ(cache.find(key("e")), 6);
}

// A picture counts as made before from the second time its key is asked for.
TEST(PictureCache, TellsAPictureMadeBefore)
{
    PictureCache<int> cache(100, 100);
    EXPECT_FALSE(cache.madeBefore(key("a")));
    EXPECT_FALSE(cache.madeBefore(key("b")));
    EXPECT_TRUE(cache.madeBefore(key("a")));
    EXPECT_FALSE(cache.madeBefore(key("a")));
    cache.clear();
    EXPECT_FALSE(cache.madeBefore(key("b")));
}

// Fields that run together the same way still make different keys.
TEST(PictureCache, KeysOfDifferentFieldsDiffer)
{
    const auto of = [](const QString& a, const QString& b) { return (PictureKey() << a << b).bytes(); };
    EXPECT_NE(of(QStringLiteral("ab"), QStringLiteral("c")), of(QStringLiteral("a"), QStringLiteral("bc")));
    EXPECT_EQ(of(QStringLiteral("a"), QStringLiteral("bc")), of(QStringLiteral("a"), QStringLiteral("bc")));
    EXPECT_NE((PictureKey() << 1 << 2).bytes(), (PictureKey() << 2 << 1).bytes());
}
