/*
 * Tests replacing a file while its previous version moves to a backup. BackupPath gives the
 * backup's name, and WriteFileWithBackup takes file, content and backup and answers whether the
 * write succeeded. The success tests follow the two files through several writes and check that
 * permissions carry over. The failure test makes the write fail in three ways and expects false,
 * with the earlier file and backup unchanged where there were any.
 */
#include "persist/safewrite.h"
#include "tests/support/outputfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

const auto readFile = outputfiles::bytesOf;
using outputfiles::writeFile;

TEST(ChangeFileExt, ReplacesTheLastExtensionOfTheName)
{
    EXPECT_EQ(BackupPath(QStringLiteral("/a/b.mvf")), QStringLiteral("/a/b.$$$"));
    EXPECT_EQ(BackupPath(QStringLiteral("/a/mivro.ini")), QStringLiteral("/a/mivro.$$$"));
    // Only a dot in the last part of the path counts; the one in the folder a.d must stay, and so
    // the extension is added to b.
    EXPECT_EQ(BackupPath(QStringLiteral("/a.d/b")), QStringLiteral("/a.d/b.$$$"));
    EXPECT_EQ(BackupPath(QStringLiteral("x.tar.mvf")), QStringLiteral("x.tar.$$$"));
}

TEST(WriteFileWithBackup, TheBackupHoldsThePreviousVersion)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.mvf"));
    const QString backup = BackupPath(path);

    // A first write leaves no backup, not even one of another file.
    writeFile(backup, "of another file");
    ASSERT_TRUE(WriteFileWithBackup(path, "first", backup));
    EXPECT_EQ(readFile(path), QByteArray("first"));
    EXPECT_FALSE(QFile::exists(backup));

    ASSERT_TRUE(WriteFileWithBackup(path, "second", backup));
    // Three writes with one backup: "first" is gone by now, pushed out when "second" took its
    // place.
    ASSERT_TRUE(WriteFileWithBackup(path, "third", backup));
    EXPECT_EQ(readFile(path), QByteArray("third"));
    EXPECT_EQ(readFile(backup), QByteArray("second"));
    // Nothing but the file and its backup is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(WriteFileWithBackup, KeepsThePermissionsOfTheFileItReplaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.mvf"));
    writeFile(path, "old");
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QFile::setPermissions(path, mode);
    ASSERT_TRUE(WriteFileWithBackup(path, "new", BackupPath(path)));
    // Owner, group and others; the "user" bits only repeat the owner's for us.
    const QFile::Permissions ownerGroupOther(0xF0FF);
    // The mode is 0x6040 in Qt's bits. Reading it back as the owner adds the user bits, 0x6640,
    // and the mask takes them off again.
    EXPECT_EQ(QFile::permissions(path) & ownerGroupOther, mode);
}

// Ways of making a write fail that hold for root as well as for a user.
enum class Failure
{
    DiskFull, // the file size limit stands in for a full disk
    ImmutableFolder,
    ParentIsAFile,
};

class WriteFailure : public testing::TestWithParam<Failure>
{
};

TEST_P(WriteFailure, ReturnsFalseAndLeavesThePreviousFileAndBackupWhole)
{
    QTemporaryDir dir;
    const QByteArray old(4096, 'o');
    QString folder = dir.path();
    if (GetParam() == Failure::ParentIsAFile) {
        writeFile(dir.filePath(QStringLiteral("plain")), "x");
        // The folder is now a regular file, so nothing can be created beneath it, whoever runs the
        // test.
        folder = dir.filePath(QStringLiteral("plain"));
    }
    const QString path = folder + QStringLiteral("/a.mvf");
    const QString backup = BackupPath(path);
    if (GetParam() != Failure::ParentIsAFile) {
        writeFile(path, old);
        // Differs from the file's content, so a backup that was replaced before the write failed
        // would show.
        writeFile(backup, "older");
    }

    bool result = true;
    const QByteArray content(8192, 'n');
    if (GetParam() == Failure::DiskFull) {
        // By default this signal ends the process when a file grows past the limit; ignored, it
        // lets the write fail with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Room for 1024 of the 8192 bytes, so the write breaks off partway. Only the soft limit is
        // lowered, since an ordinary user could not raise the hard one again.
        small.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        result = WriteFileWithBackup(path, content, backup);
        setrlimit(RLIMIT_FSIZE, &saved);
    } else if (GetParam() == Failure::ImmutableFolder) {
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) != 0)
            GTEST_SKIP() << "chattr +i is not available here";
        result = WriteFileWithBackup(path, content, backup);
        // The flag has to go before the temporary folder is removed, which it would prevent.
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    } else {
        result = WriteFileWithBackup(path, content, backup);
    }

    EXPECT_FALSE(result);
    if (GetParam() != Failure::ParentIsAFile) {
        EXPECT_EQ(readFile(path), old);
        EXPECT_EQ(readFile(backup), QByteArray("older"));
        // Just the file and its backup: a failed write must not leave a partial file behind, not
        // even a hidden one.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    } else {
        EXPECT_FALSE(QFile::exists(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, WriteFailure,
                         testing::Values(Failure::DiskFull, Failure::ImmutableFolder,
                                         Failure::ParentIsAFile));

} // namespace
