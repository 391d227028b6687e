/*
 * Drives FormCreate, FormCloseQuery and MsaveClick on an EditorDocument and checks the document,
 * the window, the dialogs and the files they leave behind. The path handed to FormCreate decides
 * the source: an empty one reads the last state at LastStatePath(), another one reads that file in
 * its place. The tests write such a file by hand, or let a first document save it, and then start
 * a document on it. The printer is set up before FormCreate is called, and the view keeps a list
 * of its calls so that their order can be checked as well.
 */
#include "commands/startup.h"

#include "commands/filecommands.h"
#include "persist/laststate.h"
#include "persist/settingsfile.h"
#include "render/printjob.h"
#include "tests/support/editordocument.h"
#include "tests/support/laststatedir.h"
#include "tests/support/outputfiles.h"
#include "tests/support/recordingcanvas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const auto readFile = outputfiles::bytesOf;
using outputfiles::writeFile;

class StartUp : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a last
    // state that lies outside dir.
    void SetUp() override { ASSERT_TRUE(LastStatePath().startsWith(dir.path())); }

    LastStateDir dir;
};

// The machine a file from Windows is read on: the printer it names, its sheet
// and the window, with letters as wide as their point size and twice as high.
void likeTheWindowsMachine(EditorDocument& t)
{
    auto canvas = std::make_unique<RecordingCanvas>(600, 600);
    // Set before the canvas is moved into the printer, as the local pointer is null afterwards.
    // Four letters at 10 points measure 40 by 20.
    canvas->setMetrics(
        [](const QString& text, int points) { return QSize(int(text.size()) * points, 2 * points); });
    t.printer.setCanvas(std::move(canvas));
    t.printer.setPrinterNames({QStringLiteral("Canon LBP6040"), QStringLiteral("Mivro PDF")}, 1);
    t.printer.setOrientation(QPageLayout::Landscape);
    // The figures belong together: 100 off each edge leaves 7016 - 200 = 6816 by 4960 - 200 =
    // 4760, wider than high to match the landscape orientation.
    t.printer.setSheet(600, 7016, 4960, 100, 100, 6816, 4760);
    t.view.dpi = 96;
}

// "Section/Key" of each line of a settings file, with the line itself.
QList<std::pair<QByteArray, QByteArray>> keyedLines(const QByteArray& content)
{
    // Section headers and blank lines get an entry too, so an index means the same line in two
    // files that are compared. Splitting at the line feed leaves the carriage return on the line,
    // and a changed line end shows up as a difference.
    QList<std::pair<QByteArray, QByteArray>> keyed;
    QByteArray section;
    for (const QByteArray& line : content.split('\n')) {
        // In [Memo] the bracket closes at index 5, so mid(1, 4) gives Memo. The section holds
        // until the next header.
        if (line.startsWith('['))
            section = line.mid(1, line.indexOf(']') - 1);
        // The first equals sign ends the key, so the value may contain more of them: Save=x under
        // [File] gets the key File/Save. A line without a key before the sign gets an empty one.
        const qsizetype eq = line.indexOf('=');
        keyed.append({eq > 0 ? section + '/' + line.left(eq) : QByteArray(), line});
    }
    return keyed;
}

} // namespace

TEST_F(StartUp, FirstStartShowsTheResetDocument)
{
    EditorDocument t;
    t.printer.setA4At600();
    // Differs from the reset geometry, so the check below passes only if the window was really set
    // back.
    t.view.geometry = QRect(5, 5, 300, 300);
    FormCreate(t.doc, QString());
    EXPECT_TRUE(t.doc.settings.Memo1.isEmpty());
    EXPECT_EQ(t.view.windowPosition, QPoint(0, 0));
    EXPECT_EQ(t.view.geometry, QRect(0, 0, 640, 480));
    EXPECT_EQ(t.printer.orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(t.doc.statusFileName.isEmpty());
    EXPECT_FALSE(t.doc.RepaintSuppressed);
    EXPECT_FALSE(t.dialogs.busy);
    EXPECT_TRUE(t.dialogs.messages.isEmpty());
}

TEST_F(StartUp, TheLastStateComesBackAtTheNextStart)
{
    {
        // Lives in its own block and is gone before the second document is made, so the state can
        // pass between them only through the file.
        EditorDocument first;
        first.printer.setA4At600();
        FormCreate(first.doc, QString());
        SetDocumentText(first.doc, {QStringLiteral("本日"), QStringLiteral("休業")});
        first.doc.settings.RGSET = 2;
        first.doc.saveDialogFileName = dir.filePath(QStringLiteral("shop.mvf"));
        first.view.geometry = QRect(200, 100, 800, 600);
        // Drops the calls made during the start, so the count of closeHelp covers FormCloseQuery
        // alone.
        first.view.clearCalls();
        EXPECT_TRUE(FormCloseQuery(first.doc));
        EXPECT_EQ(first.view.count(QStringLiteral("closeHelp")), 1);
        EXPECT_TRUE(first.dialogs.messages.isEmpty());
    }
    EXPECT_TRUE(QFile::exists(LastStatePath()));

    EditorDocument second;
    second.printer.setA4At600();
    FormCreate(second.doc, QString());
    EXPECT_EQ(second.doc.settings.Memo1, QStringList({QStringLiteral("本日"), QStringLiteral("休業")}));
    // The editor's text ends the last line with a line feed too, while Memo1 holds the bare lines.
    EXPECT_EQ(second.editor.text(), QStringLiteral("本日\n休業\n"));
    EXPECT_EQ(second.doc.settings.RGSET, 2);
    EXPECT_EQ(second.doc.statusFileName, QStringLiteral("shop.mvf"));
    EXPECT_EQ(second.view.geometry, QRect(200, 100, 800, 600));
}

TEST_F(StartUp, ACommandLineFileTakesThePlaceOfTheLastState)
{
    const QString path = dir.filePath(QStringLiteral("given.mvf"));
    // The form section gives a place but no size, so the window ends up at 30,40 with the 640 by
    // 480 of the reset. The # marks around the line are not part of its text.
    writeFile(path,
              "[File]\r\nSave=/signs/stored.mvf\r\n[Form]\r\nLeft=30\r\nTop=40\r\n"
              "[Memo]\r\nCount=1\r\n[Line01]\r\nLine=#given#\r\n");
    EditorDocument t;
    t.printer.setA4At600();
    FormCreate(t.doc, path);
    EXPECT_EQ(t.doc.settings.Memo1, QStringList{QStringLiteral("given")});
    EXPECT_EQ(t.view.geometry, QRect(30, 40, 640, 480));
}

// A file copied from another place, or from Windows, still names where it
// was written; the file given is the one the document is.
TEST_F(StartUp, ACommandLineFileIsTheDocumentsOwnFile)
{
    const struct
    {
        const char* name;
        QByteArray fileSection;
    } cases[] = {
        {"copied here",
         "[File]\r\nSave=" + QFile::encodeName(dir.filePath(QStringLiteral("original.mvf")))
             + "\r\nOpen=/elsewhere/opened.mvf\r\nFile=original.mvf\r\n"},
        {"from Windows", "[File]\r\nSave=C:\\Users\\\x93\x63\x92\x86\\\x8A\xC5\x94\xC2.mvf\r\n"},
        {"without names", ""},
    };
    for (const auto& c : cases) {
        const QString copy = dir.filePath(QStringLiteral("copy.mvf"));
        // The cases share one folder, so the copy saved by the case before must not be mistaken
        // for this one's.
        QFile::remove(copy);
        writeFile(copy, c.fileSection + "[Memo]\r\nCount=1\r\n[Line01]\r\nLine=#copied#\r\n");
        EditorDocument t;
        t.printer.setA4At600();
        // Given relative, as a shell passes it.
        const QString current = QDir::currentPath();
        // The working directory belongs to the whole process and is put back right after the
        // start. The save further down therefore runs from another directory and reaches the copy
        // only if the document has kept the full path.
        QDir::setCurrent(dir.path());
        FormCreate(t.doc, QStringLiteral("copy.mvf"));
        QDir::setCurrent(current);
        EXPECT_EQ(t.doc.saveDialogFileName, copy) << c.name;
        EXPECT_EQ(t.doc.openDialogFileName, copy) << c.name;
        EXPECT_EQ(t.doc.statusFileName, QStringLiteral("copy.mvf")) << c.name;
        EXPECT_EQ(PrintJobTitle(t.doc), QStringLiteral("Mivro:copy.mvf")) << c.name;

        SetDocumentText(t.doc, {QStringLiteral("changed")});
        MsaveClick(t.doc);
        QFile saved(copy);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(saved.readAll().contains("Line=#changed#")) << c.name;
        // The first case names this file in the same folder, so a save that followed the stored
        // name would have created it.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("original.mvf")))) << c.name;
        EXPECT_TRUE(t.dialogs.messages.isEmpty()) << c.name;
    }
}

// The last state keeps the names it was left with, also a Windows path's.
TEST_F(StartUp, AWindowsPathIsShownByItsName)
{
    writeFile(LastStatePath(), "[File]\r\nSave=C:\\Users\\\x93\x63\x92\x86\\\x8A\xC5\x94\xC2.mvf\r\n");
    EditorDocument t;
    t.printer.setA4At600();
    FormCreate(t.doc, QString());
    EXPECT_EQ(t.doc.saveDialogFileName, QStringLiteral("C:\\Users\\田中\\看板.mvf"));
    EXPECT_EQ(t.doc.statusFileName, QStringLiteral("看板.mvf"));
    EXPECT_EQ(PrintJobTitle(t.doc), QStringLiteral("Mivro:看板.mvf"));
}

TEST_F(StartUp, AFileThatFailsGivesTheResetDocumentInOrder)
{
    const QString path = dir.filePath(QStringLiteral("bad.mvf"));
    // The window's place stands before the colour that cannot be read, so the window has already
    // moved to 50,60 when the reading fails and has to be reset a second time.
    writeFile(path, "[Form]\r\nLeft=50\r\nTop=60\r\n[Font]\r\nSTColor=red\r\n");
    EditorDocument t;
    t.printer.setA4At600();
    // Not the reset value, so the range controls reported as off show that the setting went back
    // to 0.
    t.doc.settings.hani = 3;
    FormCreate(t.doc, path);

    const QStringList& calls = t.view.calls;
    // The first and the last call of the same kind are looked up. Had there been one reset only,
    // both indexes would be equal and the two comparisons around the read could not both hold.
    const int firstReset = t.view.indexOf(QStringLiteral("moveWindow(0,0)"));
    const int read = t.view.indexOf(QStringLiteral("setWindowGeometry(50,60,640,480)"));
    const int secondReset = static_cast<int>(calls.lastIndexOf(QStringLiteral("moveWindow(0,0)")));
    const int mode = t.view.indexOf(QStringLiteral("printRangeControlsEnabled"));
    const int status = static_cast<int>(calls.lastIndexOf(QStringLiteral("statusFileNameChanged()")));
    // The size depends on the preview, so the pattern accepts whatever arguments the call has.
    const int drawn
        = static_cast<int>(calls.lastIndexOf(QRegularExpression(QStringLiteral("setPreviewSize\\(.*\\)"))));
    EXPECT_LT(firstReset, read);
    EXPECT_LT(read, secondReset);
    EXPECT_LT(secondReset, mode);
    EXPECT_LT(mode, status);
    EXPECT_LT(status, drawn);
    EXPECT_EQ(calls[mode], QStringLiteral("printRangeControlsEnabled(off,off,off)")); // hani reset to 0
    EXPECT_EQ(t.view.windowPosition, QPoint(0, 0));
    EXPECT_TRUE(t.dialogs.messages.isEmpty());
    EXPECT_FALSE(t.dialogs.busy);
    EXPECT_FALSE(t.doc.RepaintSuppressed);
}

TEST_F(StartUp, AMissingCommandLineFileReadsAsNoFile)
{
    EditorDocument t;
    t.printer.setA4At600();
    t.view.geometry = QRect(5, 5, 300, 300);
    // The missing path is not kept as the save name either, as the checks below require.
    FormCreate(t.doc, dir.filePath(QStringLiteral("nowhere.mvf")));
    EXPECT_TRUE(t.doc.settings.Memo1.isEmpty());
    EXPECT_TRUE(t.doc.saveDialogFileName.isEmpty());
    EXPECT_EQ(t.view.geometry, QRect(0, 0, 640, 480));
}

// A document as a Windows installation writes it: CP932 with Windows paths
// (trail bytes 0x5C among them), bytes that are no character in lines, rows
// and a file name, and custom colours written by hand. Read and written
// again, only what the program must write anew changes.
TEST_F(StartUp, AFileFromWindowsComesBackAsItWas)
{
    const QByteArray windows = readFile(QStringLiteral(MIVRO_TEST_DATA "/settings/from_windows.mvf"));
    // These describe the machine and the moment of saving, so their values may differ from the
    // ones in the file.
    const QList<QByteArray> disk = {"System/Date",     "System/Time",     "System/Drive",
                                    "System/DiskSize", "System/DiskFree", "System/Filename"};
    const struct
    {
        const char* name;
        bool commandLine;
        QList<QByteArray> rewritten;
    } cases[] = {
        // Saved where it was opened: the file names become its own.
        {"opened from the command line and saved", true,
         disk + QList<QByteArray>{"File/Save", "File/Open", "File/File"}},
        {"read and left as the last state", false, disk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorDocument t;
        likeTheWindowsMachine(t);
        // The same path is read and then written over; for the last state FormCreate gets an empty
        // path and finds the file by itself.
        const QString path = c.commandLine ? dir.filePath(QStringLiteral("看板.mvf")) : LastStatePath();
        writeFile(path, windows);
        FormCreate(t.doc, c.commandLine ? path : QString());
        if (c.commandLine)
            MsaveClick(t.doc);
        else
            FormCloseQuery(t.doc);
        const QByteArray saved = readFile(path);
        EXPECT_FALSE(saved.contains("Charset"));
        EXPECT_TRUE(t.dialogs.messages.isEmpty());

        const auto before = keyedLines(windows);
        const auto after = keyedLines(saved);
        // Fatal, because the loop uses one index for both lists and would run past the end of a
        // shorter one.
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].first, before[i].first) << i;
            // Rewritten entries are still held to their key and their place by the check above.
            // Headers and blank lines have an empty key, which is not in the list, so they are
            // compared whole.
            if (!c.rewritten.contains(before[i].first)) {
                EXPECT_EQ(after[i].second, before[i].second) << before[i].first.constData();
            }
        }
    }
}
