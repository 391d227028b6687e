/*
 * Writes an output so that a regular file changes only in a final rename, while FIFOs and
 * character devices receive the bytes directly. open() resolves links, inspects the target and
 * obtains a descriptor; writeData() feeds it and latches the first error; commit() syncs, runs the
 * callback, renames and syncs the folder. The descriptor and the temporary name are the shared
 * state: discard() releases whichever is still held, and every failure after a temporary file
 * exists ends there. Without a commit() the destructor drops the output.
 */
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a path that is not a regular file is, for the message that refuses it.
QString notRegular(mode_t mode)
{
    QString kind;
    if (S_ISFIFO(mode))
        kind = QStringLiteral("FIFO");
    else if (S_ISCHR(mode))
        kind = QStringLiteral("デバイス");
    else if (S_ISBLK(mode))
        kind = QStringLiteral("ブロックデバイス");
    else if (S_ISSOCK(mode))
        kind = QStringLiteral("ソケット");
    return kind.isEmpty() ? QStringLiteral("通常のファイルではありません")
                          : QStringLiteral("%1であり、通常のファイルではありません").arg(kind);
}

// 0 when the user may write the existing file, else the reason. Root may
// write anything, but a file without any write bit was made read-only on
// purpose: it is refused as it would be for its owner.
int writeRefusal(const QByteArray& path, const struct stat& info)
{
    if (::geteuid() == 0 && (info.st_mode & 0222) == 0)
        return EACCES;
    // AT_EACCESS checks with the effective ids, the ones that open() itself would be judged by.
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

mode_t defaultFileMode()
{
    // The mask can be read only by setting it, so the old one goes straight back. With a mask of
    // 022 the result is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is ignored: the rename has already happened, and only its durability is at
    // stake.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QByteArray randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(8, '0');
    // sizeof counts the terminating null, so 37 - 1 = 36 is the exclusive bound and the index runs
    // from 0 to 35.
    for (char& c : suffix)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return suffix;
}

// The path after every symbolic link; a link to a missing file gives the
// path it points to, so that the file is made there.
QByteArray resolvedPath(const QString& path)
{
    const QByteArray absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    struct stat info
    {
    };
    // A path that cannot be examined is returned as it is; the stat() in open() then reports the
    // reason.
    if (::lstat(absolute.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return absolute;
    char resolved[PATH_MAX];
    // realpath() fails when the link's target does not exist, which is the case handled below it.
    if (::realpath(absolute.constData(), resolved))
        return QByteArray(resolved);
    const QString target = QFileInfo(path).symLinkTarget();
    return target.isEmpty() ? absolute : QFile::encodeName(target);
}

} // namespace

qint64 DescriptorOutput::readData(char* /*data*/, qint64 /*maxSize*/)
{
    return -1;
}

qint64 DescriptorOutput::writeData(const char* data, qint64 size)
{
    // Once a write has failed, later data would leave a gap, so it is refused until the next
    // open().
    if (m_fd < 0 || m_writeError != 0)
        return -1;
    const qint64 total = size;
    while (size > 0) {
        // write() may take fewer bytes than asked: of 10 bytes it may take 4, and the loop goes on
        // with the other 6. The caller therefore gets the full size or -1, not a short count.
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_writeError = errno;
            setErrorString(systemReason(m_writeError));
            return -1;
        }
        data += n;
        size -= n;
    }
    return total;
}

SaveFile::SaveFile(const QString& path, Streams streams)
    : m_path(path)
    , m_streams(streams)
{ }

SaveFile::~SaveFile()
{
    discard();
}

QByteArray SaveFile::temporaryPrefix(const QByteArray& fileName)
{
    // For "a.txt" this gives ".a.txt.mivro-part-"; the process number, a dash and random
    // characters follow.
    return '.' + fileName + ".mivro-part-";
}

void SaveFile::removeLeftovers(const QByteArray& folder, const QByteArray& fileName)
{
    const QByteArray prefix = temporaryPrefix(fileName);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        // The name carries the writer's process number: a file of a writer
        // that still runs is left to it.
        const QByteArray rest = name.mid(prefix.size());
        bool ok = false;
        const qint64 pid = rest.left(rest.indexOf('-')).toLongLong(&ok);
        // kill() takes zero and negative numbers as process groups, and a number above INT_MAX
        // would change in the cast to pid_t.
        if (!ok || pid <= 0 || pid > INT_MAX)
            continue;
        // Signal 0 only tests for existence. EPERM means that the process runs under another user,
        // so ESRCH alone shows it is gone.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        ::unlinkat(::dirfd(dir), name.constData(), 0);
    }
    ::closedir(dir);
}

bool SaveFile::failWith(int error)
{
    return failWith(systemReason(error));
}

bool SaveFile::failWith(const QString& reason)
{
    setErrorString(reason);
    return false;
}

bool SaveFile::open(OpenMode mode)
{
    if (m_fd >= 0 || !(mode & WriteOnly) || (mode & ReadOnly))
        return failWith(EINVAL);
    if (m_path.isEmpty())
        return failWith(ENOENT);
    m_target = resolvedPath(m_path);
    m_folder = QFile::encodeName(QFileInfo(QFile::decodeName(m_target)).absolutePath());

    struct stat info
    {
    };
    // ENOENT also comes from a missing folder; openTemporary() then fails with that reason.
    if (::stat(m_target.constData(), &info) != 0) {
        if (errno != ENOENT)
            return failWith(errno);
        m_existed = false;
        m_mode = defaultFileMode();
        if (!openTemporary())
            return false;
    } else if (S_ISDIR(info.st_mode)) {
        return failWith(QStringLiteral("Filename refers to a directory"));
    } else if (S_ISREG(info.st_mode)) {
        // Needed because rename() asks for write permission on the folder, not on the file, and
        // would replace a read-only file.
        if (const int refusal = writeRefusal(m_target, info))
            return failWith(refusal);
        m_existed = true;
        // Drops the file type bits: 0100640 becomes 0640, which openTemporary() gives to the
        // replacement.
        m_mode = info.st_mode & 07777;
        if (!openTemporary())
            return false;
    } else if ((S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) && m_streams == Streams::WriteInto) {
        if (const int refusal = writeRefusal(m_target, info))
            return failWith(refusal);
        // Neither O_CREAT nor O_TRUNC is given, as the target exists and is a stream. O_NOCTTY
        // keeps a terminal from becoming the controlling one.
        m_fd = ::open(m_target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0)
            return failWith(errno);
        m_inPlace = true;
    } else {
        return failWith(notRegular(info.st_mode));
    }
    m_writeError = 0;
    // Comes last, so the device counts as open only with a descriptor behind it. commit() has no
    // flush step and relies on bytes going straight to writeData().
    return QIODevice::open(mode | Unbuffered);
}

bool SaveFile::openTemporary()
{
    const QByteArray name = QFile::encodeName(QFileInfo(QFile::decodeName(m_target)).fileName());
    removeLeftovers(m_folder, name);
    // A file without a name vanishes with the process that writes it,
    // however that ends.
    m_fd = ::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_t(0600));
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without them: a name the next write recognises.
        m_named = m_folder + '/' + temporaryPrefix(name) + QByteArray::number(qint64(::getpid())) + '-'
            + randomSuffix() + "XXXXXX";
        // mkostemp() overwrites the six X's in m_named itself, which then holds the real name.
        m_fd = ::mkostemp(m_named.data(), O_CLOEXEC);
        if (m_fd < 0)
            m_named.clear();
    }
    if (m_fd < 0)
        return failWith(errno);
    // Sets the exact mode, since the mode given at creation is 0600 and fchmod() ignores the
    // umask.
    if (::fchmod(m_fd, mode_t(m_mode)) != 0) {
        // Saved first, because the close and unlink in discard() may overwrite errno.
        const int error = errno;
        discard();
        return failWith(error);
    }
    return true;
}

bool SaveFile::commit(const BeforeReplace& beforeReplace)
{
    if (m_fd < 0)
        return failWith(EBADF);
    if (m_writeError != 0) {
        // Copied first, because QIODevice::close(), reached through discard(), clears the error
        // string.
        const QString reason = errorString();
        discard();
        return failWith(reason);
    }
    if (m_inPlace) {
        const int fd = m_fd;
        m_fd = -1;
        QIODevice::close();
        // On Linux the descriptor is gone even after EINTR, so that counts as closed. The device
        // is closed beforehand so that it cannot clear the reason failWith() sets.
        return ::close(fd) == 0 || errno == EINTR || failWith(errno);
    }
    // Must precede the rename, or a crash could leave the final name on incomplete content.
    if (::fsync(m_fd) != 0) {
        const int error = errno;
        discard();
        return failWith(error);
    }
    // The previous file still has its name here, so the callback can read or copy it.
    if (beforeReplace)
        beforeReplace(QFile::decodeName(m_target), m_existed);
    if (!putInPlace()) {
        const QString reason = errorString();
        discard();
        return failWith(reason);
    }
    const int fd = m_fd;
    m_fd = -1;
    // The rename used up this name, so discard() must find nothing to unlink.
    m_named.clear();
    QIODevice::close();
    ::close(fd);
    syncFolder(m_folder);
    return true;
}

bool SaveFile::putInPlace()
{
    if (m_named.isEmpty()) {
        // The unnamed file gets a name of its own first: rename() is what
        // replaces a file in one step.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; attempt < 10 && m_named.isEmpty(); ++attempt) {
            const QByteArray candidate = m_folder + '/'
                + temporaryPrefix(QFile::encodeName(QFileInfo(QFile::decodeName(m_target)).fileName()))
                + QByteArray::number(qint64(::getpid())) + '-' + randomSuffix();
            // AT_SYMLINK_FOLLOW links the open file rather than the /proc entry. linkat() does not
            // overwrite, so a taken name gives EEXIST and the loop tries another suffix.
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, candidate.constData(), AT_SYMLINK_FOLLOW) == 0)
                m_named = candidate;
            else if (errno != EEXIST)
                return failWith(errno);
        }
        if (m_named.isEmpty())
            return failWith(EEXIST);
    }
    // Both names are in one folder, hence on one file system, as rename() requires. On failure
    // m_named stays set, and discard() called by commit() removes the file.
    if (::rename(m_named.constData(), m_target.constData()) != 0)
        return failWith(errno);
    return true;
}

void SaveFile::discard()
{
    // Each step tests its own state and resets it, so a repeated call, or the destructor's after
    // commit(), does nothing.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_named.isEmpty()) {
        ::unlink(m_named.constData());
        m_named.clear();
    }
    if (isOpen())
        QIODevice::close();
}
