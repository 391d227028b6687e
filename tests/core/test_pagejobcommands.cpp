/*
 * Runs the commands for tiled printing and for printing from a list of names, with scripted
 * dialogs and a recording printer in place of real ones. Each command asks its dialog first and
 * hands a job to the runner only after a positive answer. The tests then compare the returned
 * PrintResult with what the dialogs were asked, the messages shown and the pages that reached the
 * printer.
 */
#include "commands/pagejobcommands.h"
#include "model/document.h"
#include "platform/pdfprinter.h"
#include "render/preview.h"
#include "tests/support/outputfiles.h"
#include "tests/support/recordingprogress.h"
#include "tests/support/testdocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test a document with one line of text, two printers with "Office" at index 0 selected
// and the PDF printer at index 1, and a list file. The file holds three names with blank lines
// between them, which must come out as three pages.
class PageJobCommands : public ::testing::Test
{
protected:
    PageJobCommands()
    {
        t.printer.setSheet(50, 413, 585, 0, 0, 413, 585);
        t.printer.setPrinterNames({QStringLiteral("Office"), PdfPrinter::printerName()}, 0);
        t.doc.settings.Memo1 = {QStringLiteral("看板")};
        RenderPreview(t.doc);
        list = dir.filePath(QStringLiteral("names.txt"));
        outputfiles::writeFile(list, QStringLiteral("山田\n\n鈴木\n\n田中\n").toUtf8());
    }

    PrintResult tile() { return MtilePrintClick(t.doc, runner); }
    PrintResult fromList() { return MlistPrintClick(t.doc, runner); }

    TestDocument t;
    RecordingProgress progress;
    int jobs = 0;
    // Runs the job at once on the calling thread and passes its result back, so a command has
    // finished printing when it returns. The count in jobs shows whether a command got as far as
    // printing.
    const PrintJobRunner runner = [this](const auto& job) {
        ++jobs;
        return job(progress);
    };
    QTemporaryDir dir;
    QString list;
};

} // namespace

TEST_F(PageJobCommands, TilingIsAskedKeptAndPrinted)
{
    // No answer has been set yet, which acts as a cancelled dialog: it was offered the default
    // tiling and no job started.
    EXPECT_EQ(tile(), PrintResult::Cancelled);
    ASSERT_EQ(t.dialogs.tileRequests.size(), 1);
    EXPECT_EQ(t.dialogs.tileRequests[0], TileSettings{});
    EXPECT_EQ(jobs, 0);

    // The dereference needs text that parses. A sheet of 3x1 tiles gives the three pages expected
    // below.
    TileSettings three = *ParseTileSheet(QStringLiteral("3x1"));
    three.overlap = 5;
    t.dialogs.tileAnswer = three;
    EXPECT_EQ(tile(), PrintResult::Completed);
    EXPECT_EQ(t.doc.tiles, three);
    EXPECT_EQ(t.printer.pagesInLastJob(), 3);
    // The next time the dialog starts from the tiling chosen.
    tile();
    EXPECT_EQ(t.dialogs.tileRequests.last(), three);
}

TEST_F(PageJobCommands, TilingWithoutTextOnlyWarns)
{
    t.doc.settings.Memo1.clear();
    EXPECT_EQ(tile(), PrintResult::NoText);
    // The missing text is noticed before the dialog, so the user isn't asked for a tiling that
    // can't be printed.
    EXPECT_TRUE(t.dialogs.tileRequests.isEmpty());
    ASSERT_EQ(t.dialogs.messages.size(), 1);
    EXPECT_EQ(t.dialogs.messages[0].text, QStringLiteral("テキストがありません！"));
}

TEST_F(PageJobCommands, ListShowsThePageCountAndPrintsWhereChosen)
{
    struct Case
    {
        Dialogs::ListChoice choice;
        PrintResult result;
        int printerDuringJob; // -1: no job
    };
    using C = Dialogs::ListChoice;
    for (const Case c :
         {Case{C::Cancel, PrintResult::Cancelled, -1}, Case{C::Print, PrintResult::Completed, 0},
          Case{C::Pdf, PrintResult::Completed, 1}}) {
        SCOPED_TRACE(int(c.choice));
        t.dialogs.openAnswers = {list};
        t.dialogs.listAnswer = c.choice;
        t.dialogs.listRequests.clear();
        int printerDuringJob = -1;
        // The printer is sampled while a line is being printed, because the command puts the old
        // one back before it returns. For the PDF choice this reads 1 during the job and 0
        // afterwards; with no job the -1 stays.
        progress.onLineStarted = [&](int) { printerDuringJob = t.printer.printerIndex(); };

        EXPECT_EQ(fromList(), c.result);
        EXPECT_EQ(t.dialogs.listRequests, QStringList{QStringLiteral("names.txt: 3")});
        EXPECT_EQ(printerDuringJob, c.printerDuringJob);
        // The document keeps its printer.
        EXPECT_EQ(t.printer.printerIndex(), 0);
        if (c.printerDuringJob >= 0) {
            EXPECT_EQ(t.printer.pagesInLastJob(), 3);
        }
    }
}

TEST_F(PageJobCommands, ListThatIsMissingOrEmptyIsToldAndNotPrinted)
{
    struct Case
    {
        QString file;
        PrintResult result;
        Dialogs::Kind kind;
    };
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    // This file exists and can be read but holds only blank lines, so it ends as NoText with a
    // warning, while the absent file is a failure with an error.
    outputfiles::writeFile(empty, QByteArray("\n\n"));
    for (const Case& c :
         {Case{dir.filePath(QStringLiteral("absent.txt")), PrintResult::Failed, Dialogs::Kind::Error},
          Case{empty, PrintResult::NoText, Dialogs::Kind::Warning}}) {
        SCOPED_TRACE(c.file.toStdString());
        t.dialogs.openAnswers = {c.file};
        t.dialogs.messages.clear();
        EXPECT_EQ(fromList(), c.result);
        ASSERT_EQ(t.dialogs.messages.size(), 1);
        EXPECT_EQ(t.dialogs.messages[0].kind, c.kind);
        EXPECT_TRUE(t.dialogs.listRequests.isEmpty());
        EXPECT_EQ(t.printer.completedJobs(), 0);
    }
    // No file chosen: nothing at all.
    t.dialogs.messages.clear();
    // Relies on the loop having used up its last file answer, since openAnswers isn't filled
    // again.
    EXPECT_EQ(fromList(), PrintResult::Cancelled);
    EXPECT_TRUE(t.dialogs.messages.isEmpty());
}
