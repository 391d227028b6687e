/*
 * Checks the list of printer fonts, its order, and the replacement of Windows face names by
 * installed families. The expected names include IPA and DejaVu families, so these fonts must be
 * installed where the tests run.
 */
#include "platform/fontlist.h"

#include <QFontInfo>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

TEST(FontList, ScalableFamiliesWindowsNamesAndVerticalFaces)
{
    const QStringList list = printerFontList();
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), fontNameLess));
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), list.size());

    for (const char* present :
         {"IPAGothic", "IPAPMincho", "DejaVu Sans", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝",
          "ＭＳ Ｐ明朝", "@IPAGothic", "@IPAMincho", "@ＭＳ ゴシック", "@ＭＳ Ｐ明朝"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(present))) << present;
    // No vertical face for fonts without Japanese, and no fontconfig aliases.
    for (const char* absent : {"@DejaVu Sans", "@Nimbus Sans", "Sans Serif", "Monospace", "@"})
        EXPECT_FALSE(list.contains(QString::fromUtf8(absent))) << absent;
}

TEST(FontList, WindowsFaceNamesResolveToTheirStandIns)
{
    installFontSubstitutions();
    // Goes through the real table, so a pair added there is tested without a change here.
    // QFontInfo reports the family actually used, not the one asked for.
    for (const FaceSubstitution& s : faceSubstitutions()) {
        QFont f(s.windowsName);
        EXPECT_EQ(QFontInfo(f).family(), s.standIn) << qPrintable(s.windowsName);
    }
}

TEST(FontList, InstalledFamilyGivesTheStandInOfAWindowsName)
{
    installFontSubstitutions();
    const struct
    {
        const char* face;
        const char* family;
    } cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
        // Qt compares names without regard to case, the full-width letters' too.
        {"ｍｓ ｐゴシック", "IPAPGothic"},
        {"IPAGothic", "IPAGothic"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"ＭＳ ゴシック ", "ＭＳ ゴシック "},
        {"MS Gothic", "MS Gothic"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString face = QString::fromUtf8(c.face);
        EXPECT_EQ(installedFamily(face), QString::fromUtf8(c.family)) << c.face;
        // The same face is drawn as through the substitutions.
        if (!face.isEmpty()) {
            EXPECT_EQ(QFontInfo(QFont(installedFamily(face))).family(), QFontInfo(QFont(face)).family())
                << c.face;
        }
    }
}

// "A" and "a" are equal without case, so a second comparison puts the capital first. Without it
// their order after std::sort would not be fixed.
TEST(FontList, OrderIgnoresCaseFirst)
{
    QStringList names{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("@Z"), QStringLiteral("a"),
                      QStringLiteral("ＭＳ 明朝")};
    std::sort(names.begin(), names.end(), fontNameLess);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("@Z"), QStringLiteral("A"), QStringLiteral("a"),
                           QStringLiteral("b"), QStringLiteral("ＭＳ 明朝")}));
}
