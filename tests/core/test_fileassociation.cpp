/*
 * Runs MmvfKanrenClick, which asks for consent and then ties *.mvf files to the program, and
 * checks the messages, the files written and what the desktop's own tools make of them. The
 * fixture points both the DesktopAssociation and the XDG variables at one temporary home, so child
 * processes read what the command wrote. The command works in steps: desktop entry, MIME package,
 * icon, MIME database, default program. Tests that need an external tool are skipped where it is
 * not installed. The last test calls MimeAppsListWithDefault on plain byte strings and touches no
 * files.
 */
#include "persist/fileassociation.h"

#include "platform/desktopassociation.h"
#include "platform/desktopentry.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Button = Dialogs::Button;
using Kind = Dialogs::Kind;

const QString question = QStringLiteral("「*.mvf」ﾌｧｲﾙを「Mivro」に関連付けますか？");
const QString done = QStringLiteral("拡張子「mvf」を「Mivro」に関連付けました。\n"
                                    "これ以降「mvf」ﾌｧｲﾙをﾀﾞﾌﾞﾙｸﾘｯｸするだけで自動起動します。");

// A file that is missing or cannot be opened reads as empty, so callers that compare contents must
// rule that out themselves.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders and replaces any earlier contents. ASSERT_TRUE needs a function
// returning void and leaves only this helper on failure; the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    // Closed before it is made executable, so the bytes are on file and no writer holds the script
    // when a test starts it.
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

bool haveTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// The user's data and configuration folders in a temporary folder, as the
// association and the desktop's tools both see them.
class FileAssociation : public ::testing::Test
{
protected:
    // Also called by hand in the failed-step test, to fill a fresh association again between
    // cases. The two folders are only named here, not created.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        association.programPath = QStringLiteral("/usr/bin/mivro");
        association.dataHome = home.filePath(QStringLiteral("data"));
        association.configHome = home.filePath(QStringLiteral("config"));
        association.iconSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\"/>\n";
    }

    // The answer is set anew for each run, but the messages pile up over several runs. Tests that
    // run this twice therefore clear them or look at the last one.
    void associate()
    {
        dialogs.answers = {Button::Yes};
        MmvfKanrenClick(dialogs, association);
    }

    // A desktop tool run as from a GNOME session on these folders.
    QString query(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // xdg-mime chooses how it answers by the current desktop, so this keeps the result
        // independent of the session the tests run in.
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
        // The tools end their answer with a line break; trimming lets it be compared with a bare
        // identifier.
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ScriptedDialogs::Message& m : dialogs.messages)
            texts.append(m.text);
        return texts;
    }

    // Must stay above the two ScopedEnv members: members are initialised in the order of
    // declaration, and both call home.filePath. Destruction runs the other way, so the variables
    // go before the folder is removed.
    QTemporaryDir home;
    ScopedEnv dataVariable{"XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit()};
    ScopedEnv configVariable{"XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit()};
    DesktopAssociation association;
    ScriptedDialogs dialogs;
};

TEST_F(FileAssociation, AsksFirstAndCancelChangesNothing)
{
    dialogs.answers = {Button::Cancel};
    MmvfKanrenClick(dialogs, association);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, Kind::Confirmation);
    EXPECT_EQ(dialogs.messages[0].text, question);
    EXPECT_EQ(dialogs.messages[0].buttons, Button::Yes | Button::Cancel);
    // SetUp creates neither folder, so anything written before the answer was checked would leave
    // one behind.
    EXPECT_FALSE(QFileInfo::exists(association.dataHome));
    EXPECT_FALSE(QFileInfo::exists(association.configHome));
}

TEST_F(FileAssociation, SettingsFilesGetTheirTypeAndTheProgramAsDefault)
{
    if (!haveTool("update-mime-database") || !haveTool("xdg-mime") || !haveTool("gio"))
        GTEST_SKIP() << "needs update-mime-database (shared-mime-info), xdg-mime (xdg-utils) and gio "
                        "(libglib2.0-bin)";
    associate();
    // The question and the outcome make two messages. If the count is wrong, their texts are
    // printed, which shows the step that failed.
    ASSERT_EQ(dialogs.messages.size(), 2) << messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.messages[1].kind, Kind::Information);
    EXPECT_EQ(dialogs.messages[1].text, done);
    EXPECT_EQ(dialogs.messages[1].buttons, static_cast<int>(Button::Ok));
    EXPECT_FALSE(dialogs.busy);

    const QString mvf = home.filePath(QStringLiteral("貼り紙.mvf"));
    // This content has no Program line, unlike the file without an extension below. The Japanese
    // name also takes a path outside ASCII through xdg-mime.
    writeFile(mvf, "[System]\r\nVersion=4.3\r\n");
    EXPECT_EQ(query(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), mvf}),
              QLatin1String(DesktopIds::mimeType));
    // A settings file that lost its extension is known by its first line.
    const QString bare = home.filePath(QStringLiteral("noextension"));
    writeFile(bare, "[System]\r\nProgram=MIVRO\r\nVersion=4.3\r\n");
    EXPECT_EQ(query(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), bare}),
              QLatin1String(DesktopIds::mimeType));
    // Asks the tool and not the file, so the default has to be stored where the desktop looks for
    // it.
    EXPECT_EQ(
        query(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(DesktopIds::mimeType)}),
        QLatin1String(DesktopIds::desktopFile));
    EXPECT_TRUE(readFile(association.iconPath()).startsWith("<svg"));
}

TEST_F(FileAssociation, RunningItTwiceWritesTheSameFilesAndMessages)
{
    if (!haveTool("update-mime-database"))
        GTEST_SKIP() << "needs update-mime-database (shared-mime-info)";
    associate();
    const QStringList paths = {association.desktopEntryPath(), association.mimePackagePath(),
                               association.iconPath(), association.mimeAppsListPath()};
    QList<QByteArray> first;
    for (const QString& path : paths)
        first.append(readFile(path));
    const QStringList firstMessages = messageTexts();

    // Without this the second run would add to the first run's two messages and the lists could
    // not be equal.
    dialogs.messages.clear();
    associate();
    for (int i = 0; i < paths.size(); ++i) {
        // Two missing files would both read as empty and compare equal, so each must have contents
        // first.
        EXPECT_FALSE(first[i].isEmpty()) << paths[i].toStdString();
        EXPECT_EQ(readFile(paths[i]), first[i]) << paths[i].toStdString();
    }
    EXPECT_EQ(messageTexts(), firstMessages);
    EXPECT_EQ(firstMessages.size(), 2);
}

// The desktop starts the program from the desktop entry's Exec, with the
// file's full path as its one argument, wherever the program lies.
TEST_F(FileAssociation, OpeningAFileStartsTheProgramWithItsFullPath)
{
    if (!haveTool("update-mime-database") || !haveTool("gio"))
        GTEST_SKIP() << "needs update-mime-database (shared-mime-info) and gio (libglib2.0-bin)";
    const QString record = home.filePath(QStringLiteral("arguments"));
    const ScopedEnv recordVariable("MIVRO_TEST_RECORD", record.toLocal8Bit());
    // The space and the Japanese characters must reach the program as part of one argument, not
    // split it.
    const QString mvf = home.filePath(QStringLiteral("my signs/本日 休業.mvf"));
    writeFile(mvf, "[System]\r\nVersion=4.3\r\n");

    // From plain to hard: no special characters, a space, the characters that Exec or a shell
    // treats specially, and a name outside ASCII.
    const QStringList folders = {
        QStringLiteral("bin"),
        QStringLiteral("Program Files"),
        // (A "%" would be right too, doubled in Exec, but GLib looks for the
        // program before it undoes the doubling.)
        QStringLiteral("it's \"odd\" $HOME `x` \\ (a);b&c|d*?#~<>"),
        QStringLiteral("日本語 フォルダ"),
    };
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        // Removed so that the wait below ends on this folder's record and not on the one from the
        // round before.
        QFile::remove(record);
        association.programPath = home.filePath(folder + QStringLiteral("/mivro"));
        // Writes the number of its arguments, then each on a line of its own.
        writeFile(association.programPath,
                  "#!/bin/sh\n{ echo \"$#\"; for a in \"$0\" \"$@\"; do echo \"$a\"; done; } > "
                  "\"$MIVRO_TEST_RECORD\"\n",
                  true);
        // Run again in each round, because the desktop entry holds the program's path and has to
        // be rewritten for the new folder.
        associate();
        ASSERT_EQ(dialogs.messages.last().text, done);

        QProcess open;
        open.start(QStringLiteral("gio"), {QStringLiteral("open"), mvf});
        ASSERT_TRUE(open.waitForFinished(30000));
        ASSERT_EQ(open.exitCode(), 0) << open.readAllStandardError().toStdString();
        // gio returns once it has launched the program, not when the program is done, so the
        // record is polled for up to 20 seconds.
        QDeadlineTimer deadline(20000);
        while (!QFileInfo::exists(record) && !deadline.hasExpired())
            QThread::msleep(20);
        // The shell's redirection creates the file before the echoes fill it, so its existence
        // alone does not mean that it is complete.
        QThread::msleep(100);
        // "$#" does not count "$0", so one argument gives "1", the program's path, the file's path
        // and, behind the final break, an empty piece: four parts, of which three are needed.
        const QStringList got = QString::fromUtf8(readFile(record)).split(QLatin1Char('\n'));
        ASSERT_GE(got.size(), 3) << readFile(record).toStdString();
        EXPECT_EQ(got[0], QStringLiteral("1"));
        EXPECT_EQ(got[1], association.programPath);
        EXPECT_EQ(got[2], mvf);
    }
}

TEST_F(FileAssociation, TheDesktopEntryIsValidForAnyProgramPath)
{
    if (!haveTool("desktop-file-validate"))
        GTEST_SKIP() << "needs desktop-file-validate (desktop-file-utils)";
    // A "%" can be tried here because the entry is only validated and nothing is launched from it.
    for (const QString& path : {QStringLiteral("/usr/bin/mivro"), QStringLiteral("/opt/My Apps/mivro"),
                                QStringLiteral("/opt/\"q\" $x `y` \\z 50%/mivro")}) {
        // The entry keeps its real file name, since the validator also checks the .desktop
        // extension.
        const QString entry
            = home.filePath(QStringLiteral("check/") + QLatin1String(DesktopIds::desktopFile));
        writeFile(entry, DesktopEntryText(path));
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"), {entry});
        ASSERT_TRUE(validate.waitForFinished(30000));
        EXPECT_EQ(validate.exitCode(), 0) << path.toStdString() << "\n"
                                          << validate.readAllStandardOutput().toStdString();
    }
}

// Each step that fails ends the command with a message that names it; what
// was written before stays, nothing after is done.
TEST_F(FileAssociation, AFailedStepStopsWithAMessageNamingIt)
{
    if (!haveTool("update-mime-database"))
        GTEST_SKIP() << "needs update-mime-database (shared-mime-info)";
    // Kept apart from home, which is emptied before each case and would take the fake tool with
    // it.
    const QTemporaryDir tools;
    const QString bin = tools.path();
    // Stands in for a tool that starts but fails: it complains on the error output and exits with
    // 3.
    writeFile(bin + QStringLiteral("/update-mime-database"),
              "#!/bin/sh\necho 'database locked' >&2\nexit 3\n", true);
    // The field named holds text that the error message must contain: a path for a file that could
    // not be written, a command for a tool that failed. The two lists give the files that must and
    // must not exist afterwards.
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        QString named;
        QStringList written;
        QStringList notWritten;
    };
    // The cases follow the order of the steps, so a later failure leaves more files behind. With a
    // failing icon, for instance, the desktop entry and the MIME package are there but
    // mimeapps.list is not. In the first case a plain file takes the place of the applications
    // folder; in the last, "false" exits with an error whatever its arguments.
    const QList<Case> cases = {
        {"the desktop entry's folder is a file",
         [&] { writeFile(association.dataHome + QStringLiteral("/applications"), "x"); },
         association.desktopEntryPath(),
         {},
         {association.mimePackagePath()}},
        {"the icon cannot be had",
         [&] { association.iconSvg.clear(); },
         association.iconPath(),
         {association.desktopEntryPath(), association.mimePackagePath()},
         {association.mimeAppsListPath()}},
        {"update-mime-database is missing",
         [&] { association.updateMimeDatabase = QStringLiteral("no-such-update-mime-database"); },
         QStringLiteral("no-such-update-mime-database"),
         {association.desktopEntryPath(), association.mimePackagePath(), association.iconPath()},
         {association.mimeAppsListPath()}},
        {"update-mime-database fails",
         [&] { association.updateMimeDatabase = bin + QStringLiteral("/update-mime-database"); },
         QStringLiteral("update-mime-database %1/mime").arg(association.dataHome),
         {association.desktopEntryPath(), association.mimePackagePath(), association.iconPath()},
         {association.mimeAppsListPath()}},
        {"xdg-mime fails",
         [&] { association.xdgMime = QStringLiteral("false"); },
         QStringLiteral("false default"),
         {association.desktopEntryPath()},
         {association.mimeAppsListPath()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This deletes home itself, so the folder is made again under the same path, which the XDG
        // variables still name.
        QDir(home.path()).removeRecursively();
        QDir().mkpath(home.path());
        // A new association drops the tool names set by the case before, which SetUp does not
        // reset.
        association = DesktopAssociation();
        SetUp();
        dialogs = ScriptedDialogs();
        // Has to follow SetUp, which would put back the icon that one case clears.
        c.arrange();
        associate();
        ASSERT_EQ(dialogs.messages.size(), 2);
        EXPECT_EQ(dialogs.messages[1].kind, Kind::Error);
        EXPECT_TRUE(dialogs.messages[1].text.contains(c.named)) << dialogs.messages[1].text.toStdString();
        // The busy state must end on failure too, not only after a successful run.
        EXPECT_FALSE(dialogs.busy);
        for (const QString& path : c.written)
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        for (const QString& path : c.notWritten)
            EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
    // What the failing tool said is part of the message.
    association.updateMimeDatabase = bin + QStringLiteral("/update-mime-database");
    // The last case left "false" as xdgMime, but this run stops at the database step and never
    // gets that far.
    association.iconSvg = "<svg/>";
    dialogs = ScriptedDialogs();
    associate();
    EXPECT_TRUE(dialogs.messages.last().text.contains(QStringLiteral("database locked")));
}

// Without xdg-utils the program writes the default into mimeapps.list itself.
TEST_F(FileAssociation, WithoutXdgMimeTheDefaultGoesIntoMimeappsList)
{
    if (!haveTool("update-mime-database"))
        GTEST_SKIP() << "needs update-mime-database (shared-mime-info)";
    // A tool that cannot be found leads to the program's own writing, whereas one that runs and
    // fails, as "false" does above, is an error.
    association.xdgMime = QStringLiteral("no-such-xdg-mime");
    writeFile(association.mimeAppsListPath(),
              "[Added Associations]\n"
              "text/plain=gedit.desktop;\n"
              "\n"
              "[Default Applications]\n"
              "image/png=eog.desktop;\n"
              "application/x-mivro=old.desktop;\n");
    // Run twice to show that the second run finds its own line and does not add another.
    associate();
    associate();
    // The new line stands directly under the section's heading and the old default is gone, so
    // image/png now comes second. The other section is unchanged.
    EXPECT_EQ(readFile(association.mimeAppsListPath()),
              QByteArray("[Added Associations]\n"
                         "text/plain=gedit.desktop;\n"
                         "\n"
                         "[Default Applications]\n"
                         "application/x-mivro=io.github.mivro.Mivro.desktop;\n"
                         "image/png=eog.desktop;\n"));
    EXPECT_EQ(dialogs.messages.last().text, done);
    // Where the real tool is installed, it must read the program's line as the default.
    if (haveTool("xdg-mime")) {
        EXPECT_EQ(
            query(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(DesktopIds::mimeType)}),
            QLatin1String(DesktopIds::desktopFile));
    }
}

TEST(MimeAppsList, TheDefaultIsAddedOnceAndEverythingElseKept)
{
    const QString type = QStringLiteral("application/x-mivro");
    const QString app = QStringLiteral("m.desktop");
    // The rows cover an empty list, which gets the section; a last line without a break, which is
    // completed and set off by a blank line; an old default with spaces around "=", replaced while
    // the same type under Removed Associations stays; and a longer type name with the same
    // beginning, which must not be taken for this one.
    const struct
    {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"", "[Default Applications]\napplication/x-mivro=m.desktop;\n"},
        {"[Added Associations]\nimage/png=a.desktop;",
         "[Added Associations]\nimage/png=a.desktop;\n\n[Default "
         "Applications]\napplication/x-mivro=m.desktop;\n"},
        {"[Default Applications]\napplication/x-mivro = old.desktop;\n[Removed Associations]\n"
         "application/x-mivro=m.desktop;\n",
         "[Default Applications]\napplication/x-mivro=m.desktop;\n[Removed Associations]\n"
         "application/x-mivro=m.desktop;\n"},
        {"# mine\n[Default Applications]\napplication/x-mivro-other=o.desktop;\n",
         "# mine\n[Default "
         "Applications]\napplication/x-mivro=m.desktop;\napplication/x-mivro-other=o.desktop;\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MimeAppsListWithDefault(c.before, type, app), c.after) << c.before.toStdString();
        // Feeding the result back in must change nothing, so repeated runs cannot make the list
        // grow.
        EXPECT_EQ(MimeAppsListWithDefault(c.after, type, app), c.after) << c.after.toStdString();
    }
}

} // namespace
