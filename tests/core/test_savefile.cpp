/*
 * Makes saving fail in several ways and checks that the old file, its type and its folder come
 * through unchanged. The table of writers gives three ways of writing one signature, so the
 * disk-full and read-only tests run the same checks on all of them; the FIFO, device and leftover
 * tests call SaveFile and WriteFileWithBackup directly. Each test works in its own temporary
 * folder, puts the target there, writes to it and then compares bytes, file type or folder
 * entries.
 */
#include "persist/safewrite.h"
#include "persist/textfile.h"
#include "platform/savefile.h"
#include "tests/support/outputfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace outputfiles;

namespace {

// Each writer of the program, writing content as path.
struct Writer
{
    const char* name;
    std::function<bool(const QString& path, const QByteArray& content, QString* error)> write;
};

// The three entries take the same bytes but reach the disk by different routes. The content has to
// end with CR LF, because the text export takes it as a line of text and ends that line itself.
const Writer Writers[]{
    {"a save file in several writes",
     [](const QString& path, const QByteArray& content, QString* error) {
         SaveFile file(path);
         bool ok = file.open(QIODevice::WriteOnly);
         // Pieces of 1000 bytes make ten writes of the 10000-byte content, so a limit of 4096
         // falls inside the fifth piece.
         for (qsizetype at = 0; ok && at < content.size(); at += 1000)
             ok = file.write(content.mid(at, 1000)) >= 0;
         // The commit stands left of the && so that it runs even after a failed write; the result
         // still stays false then, whatever the commit returns.
         if (file.isOpen())
             ok = file.commit() && ok;
         *error = file.errorString();
         return ok;
     }},
    {"a text export",
     [](const QString& path, const QByteArray& content, QString* error) {
         // Two bytes are cut off for the CR LF that the export adds, so the file comes out equal
         // to content.
         return WriteTextFile(path, {QString::fromLatin1(content.chopped(2))}, error);
     }},
    {"a settings file",
     [](const QString& path, const QByteArray& content, QString* error) {
         return WriteFileWithBackup(path, content, BackupPath(path), error);
     }},
};

// The file size limit stands for a disk that is full from that byte on; a
// write past it fails with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The signal is ignored before the limit is set, because its default action would end the
        // test process at the first write past the limit.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        // Lowering the soft limit and leaving the hard one alone lets the destructor raise it
        // again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        // This comes after the limit is lifted, in the reverse order of the constructor, so the
        // limit is not in force with the default action back.
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

TEST(SaveFile, ADiskThatFillsUpAtAnyPointLeavesThePreviousFile)
{
    const QByteArray content = QByteArray(9998, 'n') + "\r\n";
    for (const Writer& writer : Writers) {
        // The content has 10000 bytes, so the limits stop the write at the first byte, after one
        // byte, partway and at 9999, one byte short of the end.
        for (const rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(4096), rlim_t(content.size() - 1)}) {
            SCOPED_TRACE(std::string(writer.name) + " " + std::to_string(limit));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("a.mvf"));
            writeFile(path, "old");
            const QStringList before = folderEntries(dir.path());
            QString error;
            bool written = true;
            {
                // The limit holds for the whole process, so it ends with this block, before the
                // checks read files or print anything.
                const FileSizeLimit full(limit);
                written = writer.write(path, content, &error);
            }
            EXPECT_FALSE(written);
            EXPECT_EQ(error, QStringLiteral("File too large"));
            EXPECT_EQ(bytesOf(path), QByteArray("old"));
            // Equal entries mean that neither a temporary file nor a backup remains after the
            // failure.
            EXPECT_EQ(folderEntries(dir.path()), before);
        }
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.mvf"));
        QString error;
        {
            // A limit equal to the size lets the last byte through, which shows that the failures
            // above come from the limit and not from the content.
            const FileSizeLimit enough(rlim_t(content.size()));
            EXPECT_TRUE(writer.write(path, content, &error)) << qPrintable(error);
        }
        EXPECT_EQ(bytesOf(path), content);
    }
}

TEST(SaveFile, AReadOnlyFileIsRefusedEvenForRoot)
{
    for (const Writer& writer : Writers) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.mvf"));
        writeFile(path, "old");
        // Root passes the permission bits, so the refusal has to come from a check of the bits
        // themselves and not from a failing open.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QString error;
        EXPECT_FALSE(writer.write(path, "new\r\n", &error));
        EXPECT_EQ(error, QStringLiteral("Permission denied"));
        EXPECT_EQ(bytesOf(path), QByteArray("old"));
        EXPECT_EQ(QFile::permissions(path) & QFile::WriteOwner, QFile::Permissions());
    }
}

TEST(SaveFile, AFifoIsWrittenIntoOrRefusedButNeverReplaced)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);

    QProcess reader;
    // Opening a FIFO for writing waits until somebody reads it; cat is that reader.
    reader.start(QStringLiteral("cat"), {fifo});
    ASSERT_TRUE(reader.waitForStarted());
    SaveFile into(fifo);
    ASSERT_TRUE(into.open(QIODevice::WriteOnly)) << qPrintable(into.errorString());
    EXPECT_EQ(into.write("through"), 7);
    EXPECT_TRUE(into.commit());
    // cat ends when the write end closes, and the object is still alive here, so the commit must
    // have closed it.
    ASSERT_TRUE(reader.waitForFinished());
    EXPECT_EQ(reader.readAllStandardOutput(), QByteArray("through"));
    EXPECT_EQ(fileType(fifo), mode_t(S_IFIFO));

    QString error;
    EXPECT_FALSE(WriteFileWithBackup(fifo, "x", BackupPath(fifo), &error));
    EXPECT_EQ(error, QStringLiteral("FIFOであり、通常のファイルではありません"));
    EXPECT_EQ(fileType(fifo), mode_t(S_IFIFO));
    EXPECT_EQ(folderEntries(dir.path()), QStringList(QStringLiteral("pipe")));
}

TEST(SaveFile, ADeviceNodeIsWrittenIntoOrRefusedButNeverReplaced)
{
    QTemporaryDir dir;
    const QString null = dir.filePath(QStringLiteral("null"));
    const QString disk = dir.filePath(QStringLiteral("disk"));
    // Creating device nodes needs a privilege that many test environments lack, hence the skip
    // instead of a failure.
    if (::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0
        || ::mknod(QFile::encodeName(disk).constData(), S_IFBLK | 0600, makedev(7, 200)) != 0)
        GTEST_SKIP() << "mknod is not permitted here";
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(null, link));

    for (const QString& path : {null, link}) {
        SaveFile into(path);
        EXPECT_TRUE(into.open(QIODevice::WriteOnly) && into.write("x") == 1 && into.commit())
            << qPrintable(into.errorString());
        QString error;
        EXPECT_FALSE(WriteFileWithBackup(path, "x", BackupPath(path), &error));
        EXPECT_EQ(error, QStringLiteral("デバイスであり、通常のファイルではありません"));
    }
    // The block device is turned away at open already, unlike the character device above, which
    // takes the byte.
    SaveFile onto(disk);
    EXPECT_FALSE(onto.open(QIODevice::WriteOnly));
    EXPECT_EQ(onto.errorString(), QStringLiteral("ブロックデバイスであり、通常のファイルではありません"));

    EXPECT_EQ(fileType(null), mode_t(S_IFCHR));
    EXPECT_EQ(fileType(disk), mode_t(S_IFBLK));
    EXPECT_EQ(fileType(link), mode_t(S_IFLNK));
    EXPECT_EQ(folderEntries(dir.path()), QStringList({"disk", "link", "null"}));
}

TEST(SaveFile, TheNextWriteRemovesWhatAKilledWriterLeft)
{
    QTemporaryDir dir;
    // A process that has ended, and one that runs: this one.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    // The id is read before waitForFinished, since QProcess gives 0 once its process has ended.
    const QByteArray endedPid = QByteArray::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    const QByteArray prefix = SaveFile::temporaryPrefix("a.mvf");
    // A temporary name is the prefix of its target, the writer's process id and a random part. The
    // three files differ in one point each: an ended writer of a.mvf, a running writer of a.mvf,
    // and an ended writer of b.mvf. The first alone may go.
    const QString stale = dir.filePath(QString::fromLatin1(prefix + endedPid + "-abcdefgh"));
    const QString running
        = dir.filePath(QString::fromLatin1(prefix + QByteArray::number(::getpid()) + "-abcdefgh"));
    const QString otherFile
        = dir.filePath(QString::fromLatin1(SaveFile::temporaryPrefix("b.mvf") + endedPid + "-x"));
    for (const QString& path : {stale, running, otherFile})
        writeFile(path, "partial");

    const QString path = dir.filePath(QStringLiteral("a.mvf"));
    ASSERT_TRUE(WriteFileWithBackup(path, "whole", BackupPath(path)));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_TRUE(QFile::exists(otherFile));
    EXPECT_EQ(bytesOf(path), QByteArray("whole"));
}
