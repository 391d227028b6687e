#include "platform/fontlist.h"

#include <QFontInfo>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

TEST(FontList, ScalableFamiliesWindowsNamesAndVerticalFaces)
{
    const QStringList list = printerFontList();
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), fontNameLess));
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
    for (const FaceSubstitution& s : faceSubstitutions()) {
        QFont f(s.windowsName);
        EXPECT_EQ(QFontInfo(f).family(), s.standIn) << qPrintable(s.windowsName);
    }
}

TEST(FontList, OrderIgnoresCaseFirst)
{
    QStringList names{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("@Z"), QStringLiteral("a"),
                      QStringLiteral("ＭＳ 明朝")};
    std::sort(names.begin(), names.end(), fontNameLess);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("@Z"), QStringLiteral("A"), QStringLiteral("a"),
                           QStringLiteral("b"), QStringLiteral("ＭＳ 明朝")}));
}
