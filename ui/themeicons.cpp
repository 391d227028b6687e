#include "ui/themeicons.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QSet>
#include <QStringList>
#include <filesystem>
#include <optional>

namespace {

bool platformThemePluginInstalled()
{
    for (const QString& path : QCoreApplication::libraryPaths()) {
        if (!QDir(path + QStringLiteral("/platformthemes")).entryList(QDir::Files | QDir::System).isEmpty())
            return true;
    }
    return false;
}

// The themes a theme inherits, from the first index.theme of it found; the
// key comes in the first section, ahead of the hundreds of its folders.
QStringList inheritedThemes(const QStringList& searchPaths, const QString& theme)
{
    for (const QString& path : searchPaths) {
        QFile index(path + QLatin1Char('/') + theme + QStringLiteral("/index.theme"));
        if (!index.open(QIODevice::ReadOnly))
            continue;
        bool inThemeSection = false;
        while (!index.atEnd()) {
            const QByteArray line = index.readLine().trimmed();
            if (line.startsWith('[')) {
                if (inThemeSection)
                    break;
                inThemeSection = line == "[Icon Theme]";
                continue;
            }
            const qsizetype equals = line.indexOf('=');
            if (inThemeSection && equals > 0 && line.left(equals).trimmed() == "Inherits") {
                QStringList themes;
                for (const QByteArray& name : line.mid(equals + 1).split(','))
                    themes.append(QString::fromUtf8(name.trimmed()));
                return themes;
            }
        }
        return {};
    }
    return {};
}

QString withoutSuffix(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

// The names of the files under a folder, without their suffixes; false when
// the folder could not be read through.
bool addFileNames(const QString& folder, QSet<QString>& names)
{
    if (folder.startsWith(QLatin1Char(':'))) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            names.insert(withoutSuffix(QFileInfo(it.next()).fileName()));
        return true;
    }
    // Plain directory entries: a QFileInfo for each would cost more than the
    // look-ups this spares.
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator it(QFile::encodeName(folder).toStdString(),
                                        fs::directory_options::follow_directory_symlink
                                            | fs::directory_options::skip_permission_denied,
                                        error);
    if (error)
        return error == std::errc::no_such_file_or_directory;
    for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            return false;
        std::error_code typeError;
        if (!it->is_directory(typeError))
            names.insert(withoutSuffix(QFile::decodeName(it->path().filename().c_str())));
    }
    return !error;
}

// The names of every file an icon of the theme could come from; none where a
// folder could not be read through.
std::optional<QSet<QString>> themeFileNames()
{
    const QStringList searchPaths = QIcon::themeSearchPaths();
    QStringList themes{QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor")};
    QSet<QString> names;
    for (qsizetype i = 0; i < themes.size(); ++i) {
        const QString theme = themes.at(i);
        if (theme.isEmpty() || themes.indexOf(theme) < i)
            continue;
        themes.append(inheritedThemes(searchPaths, theme));
        for (const QString& path : searchPaths) {
            if (!addFileNames(path + QLatin1Char('/') + theme, names))
                return std::nullopt;
        }
    }
    for (const QString& path : QIcon::fallbackSearchPaths()) {
        if (!addFileNames(path, names))
            return std::nullopt;
    }
    return names;
}

} // namespace

bool iconThemeMayHold(const QString& name)
{
    static const std::optional<QSet<QString>> names
        = platformThemePluginInstalled() ? std::nullopt : themeFileNames();
    if (!names)
        return true;
    QString candidate = name;
    while (!candidate.isEmpty()) {
        if (names->contains(candidate))
            return true;
        const qsizetype dash = candidate.lastIndexOf(QLatin1Char('-'));
        if (dash < 0)
            break;
        candidate.truncate(dash);
    }
    return false;
}
