// The jobs of several pages on the cups-pdf queue: one job each, with a page
// for every tile or every block.
#include "model/document.h"
#include "platform/cups/cupsprinter.h"
#include "render/listjob.h"
#include "render/preview.h"
#include "render/tiling.h"
#include "tests/support/cupsqueues.h"
#include "tests/support/pdfpages.h"
#include "tests/support/recordingprogress.h"
#include "tests/support/recordingview.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Queue = QStringLiteral("PDF");

// Members are destroyed in reverse order of declaration, so doc goes before the dialogs, view and
// printer it was built on. SetUp creates the printer and document once the scheduler and queue
// have answered; before and since then mark the point from which a job and its PDF count as the
// test's own.
class PageJobsOnQueue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!cupstest::schedulerReachable() || !cupstest::queueExists(Queue))
            GTEST_SKIP() << "no CUPS scheduler with the queue " << Queue.toStdString();
        printer = std::make_unique<CupsPrinter>(Queue);
        printer->setOrientation(QPageLayout::Portrait);
        doc = std::make_unique<Document>(*printer, view, dialogs);
        doc->settings.Memo1 = {QStringLiteral("大売出し")};
        RenderPreview(*doc);
        for (const cupstest::Job& job : cupstest::jobsOf(Queue))
            before = std::max(before, job.id);
        // One second of slack, so that a file time kept in whole seconds does not fall before the
        // start: at 10:00:05.7 since is 10:00:04.7, and a file stamped 10:00:05 still counts.
        since = QDateTime::currentDateTime().addSecs(-1);
    }

    // The job of that title the queue took, and the pages cups-pdf wrote for
    // it (0 where its folder cannot be read here).
    void expectOneJobOfPages(const QString& title, int pages)
    {
        QList<int> ours;
        for (const cupstest::Job& job : cupstest::jobsOf(Queue))
            if (job.id > before && job.title == title)
                ours.append(job.id);
        // Comparing with a list of one number checks two things at once: the queue holds a single
        // new job of this title, and it is the one the printer spooled.
        EXPECT_EQ(ours, QList<int>{printer->lastJobId()}) << qPrintable(title);

        const QString folder = cupstest::cupsPdfOutput();
        // The skip returns from this helper after the job itself has been checked, so a machine
        // without the folder still tests the queue.
        if (folder.isEmpty() || !QDir(folder).exists())
            GTEST_SKIP() << "cups-pdf's output folder is not readable here";
        // For the title Mivro:分割.mvf the prefix is Mivro__345_210_206, from the UTF-8 bytes E5 88
        // 86 of 分.
        const QString file = cupstest::awaitCupsPdf(folder, cupstest::cupsPdfPrefix(title), since);
        ASSERT_FALSE(file.isEmpty()) << "no cups-pdf output in " << qPrintable(folder);
        EXPECT_EQ(pdfInfo(file).pages, pages);
        QFile::remove(file);
    }

    std::unique_ptr<CupsPrinter> printer;
    RecordingView view;
    ScriptedDialogs dialogs;
    std::unique_ptr<Document> doc;
    RecordingProgress progress;
    int before = 0;
    QDateTime since;
};

} // namespace

TEST_F(PageJobsOnQueue, TiledSignIsOneJobOfAPagePerTile)
{
    doc->saveDialogFileName = QStringLiteral("/x/分割.mvf");
    TileSettings tiles;
    tiles.paper.clear();
    tiles.columns = 2;
    tiles.rows = 2;
    ASSERT_EQ(PrintTiles(*doc, tiles, progress), PrintResult::Completed) << qPrintable(printer->lastError());
    // Two columns by two rows make four tiles, hence four pages. The title takes the file name
    // without its folder.
    expectOneJobOfPages(QStringLiteral("Mivro:分割.mvf (分割)"), 4);
}

TEST_F(PageJobsOnQueue, ListIsOneJobOfAPagePerBlock)
{
    doc->saveDialogFileName = QStringLiteral("/x/一覧.mvf");
    const QList<QStringList> blocks{
        {QStringLiteral("山田 太郎")}, {QStringLiteral("鈴木 花子")}, {QStringLiteral("田中 一郎")}};
    ASSERT_EQ(PrintSignList(*doc, blocks, progress), PrintResult::Completed)
        << qPrintable(printer->lastError());
    expectOneJobOfPages(QStringLiteral("Mivro:一覧.mvf"), 3);
}
