/*
 * Tests the report that MmivroMakeClick writes about the document's lines and that MmivroShowClick
 * also opens. The fixture points the configuration folder at a temporary one, fills a three-line
 * document and computes its print area before a test body runs. A test then triggers a click and
 * reads the written file back through ProfileReader, or loads it as a document. The settings saved
 * as the last state land in the same folder, and both files share one backup name, so the order of
 * saves decides what that backup holds.
 */
#include "commands/report.h"
#include "layout/pagegeometry.h"
#include "persist/laststate.h"
#include "persist/profilereader.h"
#include "persist/settingsfile.h"
#include "platform/desktopopener.h"
#include "tests/support/testdocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stands in for the desktop: it notes the path and starts no viewer, and a test sets answer to
// choose how the attempt turns out.
class RecordingOpener : public DesktopOpener
{
public:
    QStringList opened;
    // Taken during the call, since a check afterwards could not tell whether the report was
    // written before or after the opening.
    bool reportExisted = false;
    // Whether a viewer started.
    bool answer = true;
    bool openTextFile(const QString& path) override
    {
        opened.append(path);
        reportExisted = QFile::exists(path);
        return answer;
    }
};

class Report : public testing::Test
{
protected:
    void SetUp() override
    {
        // The variable belongs to the whole process, so the old value is kept for TearDown. It has
        // to change before a path is asked for, or the files would land in the user's own folder.
        m_previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        t.doc.settings.Memo1 = {QStringLiteral("営業中"), QStringLiteral("本日は"), QStringLiteral("OPEN")};
        t.doc.settings.Font.Name = QStringLiteral("IPAGothic");
        ComputePrintArea(t.doc);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_previous); }

    ProfileReader report() const { return ProfileReader::fromFile(ReportPath()); }

    QTemporaryDir m_config;
    QByteArray m_previous;
    TestDocument t;
};

TEST_F(Report, TheFilesLiveInTheConfigurationFolder)
{
    const QString folder = m_config.path() + QStringLiteral("/mivro");
    EXPECT_EQ(LastStatePath(), folder + QStringLiteral("/mivro.ini"));
    EXPECT_EQ(ReportPath(), folder + QStringLiteral("/mivro.inf"));
    // SetApplicationNames changes a process-wide name, which is put back below for the tests that
    // follow.
    const QString name = QCoreApplication::applicationName();
    SetApplicationNames();
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), folder);
    QCoreApplication::setApplicationName(name);
}

TEST_F(Report, LastStateAndReportShareOneBackup)
{
    const QString backup = m_config.path() + QStringLiteral("/mivro/mivro.$$$");
    // The Filename entry records the path a file was saved under, so it tells which of the two
    // files the backup was made from.
    const auto backupFilename = [&] { return ProfileReader::fromFile(backup).value("System", "Filename"); };
    ASSERT_TRUE(SaveSettingsFile(t.doc, LastStatePath()));
    // The second save turns the first into the backup; a single one would leave none.
    ASSERT_TRUE(SaveSettingsFile(t.doc, LastStatePath()));
    EXPECT_EQ(backupFilename(), LastStatePath().toUtf8());
    // The first report has no previous version: the backup goes.
    MmivroMakeClick(t.doc);
    EXPECT_FALSE(QFile::exists(backup));
    MmivroMakeClick(t.doc);
    EXPECT_EQ(backupFilename(), ReportPath().toUtf8());
    EXPECT_EQ(report().value("System", "Filename"), ReportPath().toUtf8());
    EXPECT_FALSE(t.dialogs.busy);
}

TEST_F(Report, EveryLineHasItsFigures)
{
    MmivroMakeClick(t.doc);
    const ProfileReader r = report();
    for (const char* section : {"Line01", "Line02", "Line03"}) {
        for (const char* key : {"Line", "Length", "X", "Y", "Fs", "Width", "Height"})
            EXPECT_TRUE(r.value(section, key)) << section << '/' << key;
    }
    EXPECT_FALSE(r.hasSection("Line04"));
    // The three Japanese characters of the first line count two apiece. The whole text gives 6 + 6
    // + 4, plus two for each of its two line breaks, which makes 20.
    EXPECT_EQ(r.value("Line01", "Length"), QByteArray("6"));
    EXPECT_EQ(r.value("Memo", "Length"), QByteArray("20"));
}

int figure(const ProfileReader& r, int line, const char* key)
{
    // A missing figure becomes -1 and one that is not a number 0, so the check that Fs is above 0
    // catches both before lines are compared. The name is built for one-digit line numbers only.
    return r.value("Line0" + QByteArray::number(line), key).value_or("-1").toInt();
}

TEST_F(Report, SameSizeAndAlignmentShowInTheFigures)
{
    t.doc.settings.RGSIZE = 0;
    t.doc.settings.RGSET = 0;
    MmivroMakeClick(t.doc);
    ProfileReader r = report();
    ASSERT_GT(figure(r, 1, "Fs"), 0);
    for (int line = 2; line <= 3; ++line) {
        EXPECT_EQ(figure(r, line, "Fs"), figure(r, 1, "Fs"));
        EXPECT_EQ(figure(r, line, "X"), figure(r, 1, "X"));
    }

    // Now the right edges must agree. X alone may differ between lines, so the sum of X and Width
    // is compared.
    t.doc.settings.RGSET = 2;
    MmivroMakeClick(t.doc);
    r = report();
    for (int line = 2; line <= 3; ++line)
        EXPECT_EQ(figure(r, line, "X") + figure(r, line, "Width"), figure(r, 1, "X") + figure(r, 1, "Width"));
}

TEST_F(Report, ShowWritesTheReportThenOpensIt)
{
    for (bool viewer : {true, false}) {
        SCOPED_TRACE(viewer);
        RecordingOpener opener;
        opener.answer = viewer;
        // The document serves both passes, so messages of an earlier pass must not count in this
        // one.
        t.dialogs.messages.clear();
        MmivroShowClick(t.doc, opener);
        EXPECT_EQ(opener.opened, QStringList(ReportPath()));
        EXPECT_TRUE(opener.reportExisted);
        if (viewer) {
            EXPECT_TRUE(t.dialogs.messages.isEmpty());
            continue;
        }
        // Without a desktop handler the user learns where the report is.
        ASSERT_EQ(t.dialogs.messages.size(), 1);
        EXPECT_EQ(t.dialogs.messages[0].kind, Dialogs::Kind::Information);
        EXPECT_EQ(t.dialogs.messages[0].buttons, int(Dialogs::Button::Ok));
        EXPECT_TRUE(t.dialogs.messages[0].text.contains(ReportPath()))
            << qPrintable(t.dialogs.messages[0].text);
    }
}

TEST_F(Report, ReadsBackAsTheDocument)
{
    MmivroMakeClick(t.doc);
    // A second document that was never given the text, so a match can only come from the report.
    TestDocument back;
    ASSERT_TRUE(LoadSettingsFile(back.doc, ReportPath(), LoadMode::OpenDocument));
    EXPECT_EQ(back.doc.settings.Memo1, t.doc.settings.Memo1);
}

} // namespace
