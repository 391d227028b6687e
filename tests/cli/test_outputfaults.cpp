/*
 * Runs the program as a child process against outputs that fail or are out of the ordinary, then
 * compares its exit code, its error text and what is left on disk. The fixture holds the runner
 * and a helper that adds the built-in PDF printer and the sample document to a verb and a path.
 * Old content or a special node is put in place first and looked at again after the run, since a
 * right exit code alone would not show that it survived. The kill test starts its process
 * directly, because the runner returns only once a run has ended.
 */
#include "tests/support/cupsqueues.h"
#include "tests/support/outputfiles.h"
#include "tests/support/programrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// What the command line does when its output cannot be written as asked: a
// full disk, a path that is no regular file, a read-only file, a kill.

using namespace outputfiles;

namespace {

const QString BuiltInPdf = QStringLiteral("Mivro PDF");

const QStringList FileVerbs{QStringLiteral("--pdf"), QStringLiteral("--png"), QStringLiteral("--report")};

// GoogleTest builds a new fixture for each test, so each has a runner of its own. Inside one test
// a file size limit stays in force until it is set again.
class OutputFaults : public ::testing::Test
{
protected:
    ProgramRun mivro(const QString& verb, const QString& output)
    {
        return runner.run({verb, output, QStringLiteral("--printer"), BuiltInPdf, sign});
    }

    MivroRunner runner;
    const QString sign = cliData(QStringLiteral("sign.mvf"));
};

} // namespace

TEST_F(OutputFaults, ADiskThatFillsUpAtAnyPointLeavesTheOldFile)
{
    for (const QString& verb : FileVerbs) {
        SCOPED_TRACE(verb.toStdString());
        const QString output = runner.outputPath(QStringLiteral("out"));
        // The preceding verb ended with a limit one byte short of its output, so the limit is
        // lifted before the whole size is measured.
        runner.setFileSizeLimit(-1);
        QFile::remove(output);
        ASSERT_EQ(mivro(verb, output).exitCode, 0);
        const qint64 whole = QFileInfo(output).size();
        // From three bytes up the limits below are three different numbers: 3 gives 0, 1 and 2,
        // whereas 2 would give 0, 1 and 1.
        ASSERT_GT(whole, 2);

        // At the first byte, halfway and at the very last byte.
        for (const qint64 limit : {qint64(0), whole / 2, whole - 1}) {
            SCOPED_TRACE(limit);
            // The list already holds the output, left by the measuring run or the preceding limit.
            // Writing the old content adds no entry, so an extra name afterwards comes from the
            // failed run.
            const QStringList before = folderEntries(runner.outputDir());
            writeFile(output, "old");
            runner.setFileSizeLimit(limit);
            const ProgramRun run = mivro(verb, output);
            EXPECT_EQ(run.exitCode, 1);
            // This is the system's text for EFBIG: the program has to pass the reason on, not just
            // report a failure.
            EXPECT_TRUE(run.err.contains(QStringLiteral("File too large"))) << qPrintable(run.err);
            EXPECT_EQ(bytesOf(output), QByteArray("old"));
            // No temporary file is left in the folder.
            EXPECT_EQ(folderEntries(runner.outputDir()), before);
        }
    }
}

TEST_F(OutputFaults, APrintJobThatCannotBeSpooledWhollyNeverReachesTheQueue)
{
    const QString queue = QStringLiteral("PDF");
    if (!cupstest::schedulerReachable() || !cupstest::queueExists(queue))
        GTEST_SKIP() << "no CUPS scheduler with the queue " << queue.toStdString();
    // Highest job number of the queue, or 0 when it has no jobs. CUPS numbers jobs upwards, so an
    // unchanged maximum means that no job was added.
    const auto latestJob = [&queue] {
        int latest = 0;
        for (const cupstest::Job& job : cupstest::jobsOf(queue))
            latest = std::max(latest, job.id);
        return latest;
    };
    // The spool file of the job fills the disk as it is written.
    for (const qint64 limit : {qint64(0), qint64(4096)}) {
        SCOPED_TRACE(limit);
        const int before = latestJob();
        // With 0 not one byte gets into the spool file; with 4096 the first bytes do, so an error
        // later in the write has to stop the job too.
        runner.setFileSizeLimit(limit);
        const ProgramRun run
            = runner.run({QStringLiteral("--print"), QStringLiteral("--printer"), queue, sign});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("印刷できませんでした！"))) << qPrintable(run.err);
        EXPECT_TRUE(run.err.contains(QStringLiteral("File too large"))) << qPrintable(run.err);
        EXPECT_EQ(latestJob(), before);
    }
}

TEST_F(OutputFaults, AFifoIsWrittenIntoAndStaysAFifo)
{
    const QString fifo = runner.outputPath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString link = runner.outputPath(QStringLiteral("link-to-pipe"));
    ASSERT_TRUE(QFile::link(fifo, link));
    for (const QString& verb : {QStringLiteral("--pdf"), QStringLiteral("--png")}) {
        for (const QString& output : {fifo, link}) {
            SCOPED_TRACE((verb + QLatin1Char(' ') + output).toStdString());
            QProcess reader;
            // Opening a FIFO for writing blocks until someone reads it, so cat starts first. It
            // reads the pipe by its own name even when the program is given the link, and ends
            // once the writer has closed.
            reader.start(QStringLiteral("cat"), {fifo});
            ASSERT_TRUE(reader.waitForStarted());
            const ProgramRun run = mivro(verb, output);
            ASSERT_TRUE(reader.waitForFinished(60000));
            EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
            const QByteArray received = reader.readAllStandardOutput();
            EXPECT_TRUE(received.startsWith(verb == QStringLiteral("--pdf") ? QByteArray("%PDF")
                                                                            : QByteArray("\x89PNG")));
            EXPECT_EQ(fileType(fifo), mode_t(S_IFIFO));
            // The link itself is looked at, not its target: the program has to write through it
            // without putting a file in its place.
            EXPECT_EQ(fileType(link), mode_t(S_IFLNK));
        }
    }
    // A settings report is a file with a backup: it is refused, and why is said in words.
    const ProgramRun report = mivro(QStringLiteral("--report"), fifo);
    // No reader runs here, so an ordinary blocking open for writing would hang. The refusal has to
    // come before one.
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_TRUE(report.err.contains(QStringLiteral("通常のファイルではありません")))
        << qPrintable(report.err);
    EXPECT_EQ(fileType(fifo), mode_t(S_IFIFO));
}

TEST_F(OutputFaults, ADeviceNodeIsNeverReplacedByAFile)
{
    // The null device and a loop disk, made in the test's own folder.
    const QString null = runner.outputPath(QStringLiteral("null"));
    const QString disk = runner.outputPath(QStringLiteral("disk"));
    // Making device nodes takes a privilege that ordinary accounts lack, so a failure here skips
    // the test.
    if (::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0
        || ::mknod(QFile::encodeName(disk).constData(), S_IFBLK | 0600, makedev(7, 200)) != 0)
        GTEST_SKIP() << "mknod is not permitted here";
    const QString link = runner.outputPath(QStringLiteral("link-to-null"));
    ASSERT_TRUE(QFile::link(null, link));

    const struct
    {
        QString verb;
        QString output;
        int exitCode;
        const char* says; // in the message of a refusal
    } cases[]{
        // A character device is written into, as any program would.
        {QStringLiteral("--pdf"), null, 0, nullptr},
        {QStringLiteral("--png"), link, 0, nullptr},
        // A disk would lose what it holds.
        {QStringLiteral("--pdf"), disk, 1, "ブロックデバイスであり、通常のファイルではありません"},
        {QStringLiteral("--png"), disk, 1, "ブロックデバイスであり、通常のファイルではありません"},
        {QStringLiteral("--report"), null, 1, "デバイスであり、通常のファイルではありません"},
        {QStringLiteral("--report"), link, 1, "デバイスであり、通常のファイルではありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.verb + QLatin1Char(' ') + c.output).toStdString());
        const ProgramRun run = mivro(c.verb, c.output);
        EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.err);
        if (c.says) {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << qPrintable(run.err);
        }
        // The cases share these nodes, so all three are checked after each one: a replaced node
        // would turn later cases into tests of a plain file.
        EXPECT_EQ(fileType(null), mode_t(S_IFCHR));
        EXPECT_EQ(fileType(disk), mode_t(S_IFBLK));
        EXPECT_EQ(fileType(link), mode_t(S_IFLNK));
    }
}

TEST_F(OutputFaults, AReadOnlyFileStaysAsItIs)
{
    // Root may write any file; one without a write bit is refused all the same.
    for (const QString& verb : FileVerbs) {
        SCOPED_TRACE(verb.toStdString());
        // Each verb has its own name, such as read-only--pdf, so none has to write over the
        // read-only file of another.
        const QString output = runner.outputPath(QStringLiteral("read-only") + verb);
        writeFile(output, "old");
        ASSERT_TRUE(QFile::setPermissions(output, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const ProgramRun run = mivro(verb, output);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Permission denied"))) << qPrintable(run.err);
        EXPECT_EQ(bytesOf(output), QByteArray("old"));
        // A file replaced by a new one of the same content could still gain a write bit, so the
        // mode is compared as well.
        EXPECT_EQ(QFileInfo(output).permissions() & QFileDevice::WriteOwner, QFileDevice::Permissions());
    }
}

TEST_F(OutputFaults, AKillDuringTheWriteLeavesOnlyWholeFiles)
{
    // A document long enough for a kill to fall inside its write.
    QByteArray document = bytesOf(cliData(QStringLiteral("sign.mvf")));
    const qsizetype memo = document.indexOf("[Memo]");
    // A missing section would give -1. The cut needs a real position, as everything before it is
    // kept and the section is written anew.
    ASSERT_GT(memo, 0);
    document.truncate(memo);
    constexpr int Lines = 3000;
    document += "[Memo]\r\nCount=" + QByteArray::number(Lines) + "\r\n";
    for (int i = 1; i <= Lines; ++i)
        document += "[Line" + QByteArray(i < 10 ? "0" : "") + QByteArray::number(i) + "]\r\nLine=#line "
            + QByteArray::number(i) + "#\r\n";
    const QString input = runner.outputPath(QStringLiteral("long.mvf"));
    writeFile(input, document);

    for (const QString& verb : {QStringLiteral("--report"), QStringLiteral("--pdf")}) {
        SCOPED_TRACE(verb.toStdString());
        // Without the two dashes the folders are called report and pdf, so each listing shows the
        // files of one verb.
        const QString folder = runner.outputPath(verb.mid(2));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString output
            = folder + QStringLiteral("/long") + (verb == QStringLiteral("--pdf") ? ".pdf" : ".inf");
        QElapsedTimer clock;
        clock.start();
        // This undisturbed run gives the time span for the kills. It also leaves a whole file,
        // which must still be there when a kill comes before the first byte.
        ASSERT_EQ(runner.run({verb, output, QStringLiteral("--printer"), BuiltInPdf, input}).exitCode, 0);
        // The floor of 10 ms keeps the bound for the random delay above zero. A run of 240 ms
        // gives delays from 0 to 239 ms.
        const qint64 took = std::max<qint64>(clock.elapsed(), 10);
        const QByteArray whole = verb == QStringLiteral("--pdf") ? QByteArray() : bytesOf(output);

        for (int kill = 0; kill < 10; ++kill) {
            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The runner does not start this process, so its configuration folder is passed on by
            // hand.
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), runner.configHome());
            process.setProcessEnvironment(env);
            process.start(QStringLiteral(MIVRO_BINARY),
                          {verb, output, QStringLiteral("--printer"), BuiltInPdf, input});
            ASSERT_TRUE(process.waitForStarted());
            QThread::msleep(QRandomGenerator::global()->bounded(took));
            process.kill();
            // The folder is read only after the process is gone. A run that ends before its delay
            // is over leaves nothing to kill and has to pass as well.
            process.waitForFinished();

            // The file and, from the second report on, its backup: nothing else.
            QStringList entries = folderEntries(folder);
            entries.removeAll(QStringLiteral("long.$$$"));
            EXPECT_EQ(entries, QStringList(QFileInfo(output).fileName()));
            if (verb == QStringLiteral("--pdf")) {
                // A PDF ends with the marker %%EOF, which a file cut short would lack; trimmed()
                // drops the line end after it.
                EXPECT_TRUE(bytesOf(output).trimmed().endsWith("%%EOF"));
            } else {
                // Date and time differ from run to run; everything after them is the same.
                EXPECT_TRUE(bytesOf(output).endsWith(whole.mid(whole.indexOf("[File]"))));
            }
        }
    }
}

TEST_F(OutputFaults, AnImageTooLargeIsRefusedBeforeItIsDrawn)
{
    // A portrait sheet 32767 pixels wide is some 46000 high: 1.5 billion pixels.
    for (const char* file : {"portrait-a5.mvf", "sign.mvf"}) {
        // The landscape sign.mvf is 297 × 210 mm, which makes it about 32767 × 23169, some 760
        // million pixels: refused too.
        SCOPED_TRACE(file);
        const QString png = runner.outputPath(QStringLiteral("huge.png"));
        const ProgramRun run = runner.run({QStringLiteral("--png"), png, QStringLiteral("--width"),
                                           QStringLiteral("32767"), cliData(QString::fromLatin1(file))});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("画像が大きすぎます"))) << qPrintable(run.err);
        // Both runs share this path, and neither may leave even an empty file.
        EXPECT_FALSE(QFileInfo::exists(png));
    }
}
