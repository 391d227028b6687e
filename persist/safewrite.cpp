#include "persist/safewrite.h"

#include "platform/savefile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace {

// Replaces the backup by the current file without ever taking that from its
// own name: a second link where the file system allows it, else a copy.
void keepBackup(bool exists, const QByteArray& target, const QByteArray& backup, const QString& backupPath)
{
    if (::unlink(backup.constData()) != 0 && errno != ENOENT)
        return;
    if (!exists)
        return;
    if (::link(target.constData(), backup.constData()) == 0)
        return;
    QFile::copy(QFile::decodeName(target), backupPath);
}

} // namespace

QString ChangeFileExt(const QString& path, const QString& extension)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > slash)
        return path.left(dot) + extension;
    return path + extension;
}

QString BackupPath(const QString& path)
{
    return ChangeFileExt(path, QStringLiteral(".$$$"));
}

bool WriteFileWithBackup(const QString& path, const QByteArray& content, const QString& backupPath,
                         QString* error)
{
    SaveFile file(path, SaveFile::Streams::Refuse);
    // The backup always holds the version before the last write, or nothing
    // when that write made the file.
    const auto backUp = [&backupPath](const QString& target, bool existed) {
        if (backupPath.isEmpty())
            return;
        const QString absoluteBackup = QFileInfo(backupPath).absoluteFilePath();
        if (absoluteBackup != QFileInfo(target).absoluteFilePath())
            keepBackup(existed, QFile::encodeName(target), QFile::encodeName(absoluteBackup), absoluteBackup);
    };
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit(backUp))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}
