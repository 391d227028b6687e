#include "ui/themeicons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void writeIcon(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
}

} // namespace

// One case only: what the themes hold is read once per process.
TEST(ThemeIcons, DeniesOnlyNamesNoFolderOfTheThemeHolds)
{
    const QTemporaryDir dir;
    const QByteArray folders = "Directories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n";
    writeFile(dir.filePath(QStringLiteral("icons/mivro-test/index.theme")),
              "[Icon Theme]\nName=Test\nInherits=mivro-parent\n" + folders);
    writeFile(dir.filePath(QStringLiteral("icons/mivro-parent/index.theme")),
              "[Icon Theme]\nName=Parent\n" + folders);
    writeIcon(dir.filePath(QStringLiteral("icons/mivro-test/16x16/actions/edit-cut.png")));
    writeIcon(dir.filePath(QStringLiteral("icons/mivro-parent/16x16/actions/edit-copy.png")));
    // A theme not in the chain: not looked in.
    writeFile(dir.filePath(QStringLiteral("icons/mivro-other/index.theme")),
              "[Icon Theme]\nName=Other\n" + folders);
    writeIcon(dir.filePath(QStringLiteral("icons/mivro-other/16x16/actions/zoom-in.png")));
    writeIcon(dir.filePath(QStringLiteral("pixmaps/document.png")));
    QIcon::setThemeSearchPaths({dir.filePath(QStringLiteral("icons"))});
    QIcon::setFallbackSearchPaths({dir.filePath(QStringLiteral("pixmaps"))});
    QIcon::setThemeName(QStringLiteral("mivro-test"));
    if (iconThemeMayHold(QStringLiteral("mivro-no-such-icon")))
        GTEST_SKIP() << "a platform theme plugin is installed: any name may be the theme's";

    const struct
    {
        const char* name;
        bool mayHold;
    } cases[] = {
        {"edit-cut", true}, // the theme's own
        {"edit-copy", true}, // the theme it inherits
        {"edit-copy-all", true}, // cut at a dash, the inherited one
        {"document-open", true}, // cut at a dash, in a fallback folder
        {"zoom-in", false}, // only in a theme not inherited
        {"edit-paste", false},   {"edit", false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(iconThemeMayHold(name), c.mayHold) << c.name;
        // Never denied where Qt finds one.
        if (!QIcon::fromTheme(name).isNull()) {
            EXPECT_TRUE(iconThemeMayHold(name)) << c.name;
        }
    }
    EXPECT_FALSE(QIcon::fromTheme(QStringLiteral("edit-copy")).isNull());
}
