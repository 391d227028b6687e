/*
 * Backs the spool device with a descriptor that open() creates, finish() syncs and the destructor
 * closes. The first error kept in m_writeError decides the result of finish().
 */
#include "platform/cups/spoolfile.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

SpoolFile::~SpoolFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SpoolFile::open(OpenMode mode)
{
    // A second open() while a descriptor is held would leak the first one, so it fails with
    // EINVAL.
    if (m_fd >= 0 || !(mode & WriteOnly)) {
        setErrorString(systemReason(EINVAL));
        return false;
    }
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    m_fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode_t(0600));
    // These errors tell that O_TMPFILE is not supported; others, such as ENOSPC, are reported as
    // they are.
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // Without unnamed files the name goes at once; the open file stays.
        QByteArray name = folder + "/mivro-spool-XXXXXX";
        m_fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (m_fd >= 0)
            ::unlink(name.constData());
    }
    if (m_fd < 0) {
        setErrorString(systemReason(errno));
        return false;
    }
    m_writeError = 0;
    return QIODevice::open(mode | Unbuffered);
}

bool SpoolFile::finish()
{
    if (m_fd < 0)
        return false;
    // Errors the kernel held back after write() come out here; an earlier write error skips the
    // sync and stays the reason.
    if (m_writeError == 0 && ::fdatasync(m_fd) != 0)
        m_writeError = errno;
    if (m_writeError != 0) {
        setErrorString(systemReason(m_writeError));
        return false;
    }
    return true;
}

QByteArray SpoolFile::path() const
{
    // /proc/self is resolved by whoever opens the name, so it works only within this process.
    return "/proc/self/fd/" + QByteArray::number(m_fd);
}
