#include "persist/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

mode_t defaultFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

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

bool WriteFileWithBackup(const QString& path, const QByteArray& content, const QString& backupPath)
{
    if (path.isEmpty())
        return false;
    // A link is followed, so that the file it points to is the one replaced.
    QString targetPath = path;
    const QFileInfo info(path);
    if (info.isSymLink())
        targetPath = info.symLinkTarget();
    const QByteArray target = QFile::encodeName(targetPath);
    const QByteArray folder = QFile::encodeName(QFileInfo(targetPath).absolutePath());

    struct stat old
    {
    };
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return false;

    QByteArray temp = folder + '/' + QFile::encodeName(QFileInfo(targetPath).fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, content.constData(), content.size())
        && ::fchmod(fd, exists ? (old.st_mode & 07777) : defaultFileMode()) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.constData());
        return false;
    }

    // The backup always holds the version before the last write, or nothing
    // when that write made the file.
    if (!backupPath.isEmpty()) {
        const QString absoluteBackup = QFileInfo(backupPath).absoluteFilePath();
        if (absoluteBackup != QFileInfo(targetPath).absoluteFilePath())
            keepBackup(exists, target, QFile::encodeName(absoluteBackup), absoluteBackup);
    }

    if (::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    syncFolder(folder);
    return true;
}
