#include "model/document.h"
#include "platform/cups/cupsprinter.h"
#include "render/colorsample.h"
#include "render/fontsample.h"
#include "tests/support/cupsqueues.h"
#include "tests/support/pdfpages.h"
#include "tests/support/recordingprogress.h"
#include "tests/support/recordingview.h"
#include "tests/support/scripteddialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString Queue = QStringLiteral("PDF");

class SamplesOnQueue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!cupstest::schedulerReachable() || !cupstest::queueExists(Queue))
            GTEST_SKIP() << "no CUPS scheduler with the queue " << Queue.toStdString();
        printer = std::make_unique<CupsPrinter>(Queue);
        printer->setOrientation(QPageLayout::Portrait);
        doc = std::make_unique<Document>(*printer, view, dialogs);
    }

    // The highest job number the queue has handed out so far.
    static int latestJob()
    {
        int latest = 0;
        for (const cupstest::Job& job : cupstest::jobsOf(Queue))
            latest = std::max(latest, job.id);
        return latest;
    }

    // The queue lists one job of that title since `after`, the one the
    // printer spooled (other programs may print on the queue meanwhile).
    void expectOneJob(const QString& title, int after)
    {
        QList<int> ours;
        for (const cupstest::Job& job : cupstest::jobsOf(Queue))
            if (job.id > after && job.title == title)
                ours.append(job.id);
        EXPECT_EQ(ours, QList<int>{printer->lastJobId()}) << qPrintable(title);
    }

    // The pages the queue wrote for the job, read and removed; nothing when
    // cups-pdf's folder cannot be read here (the reason in `why`).
    std::optional<PdfInfo> printed(const QString& title, const QDateTime& since, QString& why)
    {
        const QString folder = cupstest::cupsPdfOutput();
        if (folder.isEmpty() || !QDir(folder).exists()) {
            why = QStringLiteral("cups-pdf's output folder is not readable here");
            return std::nullopt;
        }
        const QString file = cupstest::awaitCupsPdf(folder, cupstest::cupsPdfPrefix(title), since);
        // The queue took the job; its file must come.
        EXPECT_FALSE(file.isEmpty()) << "no cups-pdf output in " << qPrintable(folder);
        if (file.isEmpty()) {
            why = QStringLiteral("no output");
            return std::nullopt;
        }
        const PdfInfo info = pdfInfo(file);
        QFile::remove(file);
        return info;
    }

    std::unique_ptr<CupsPrinter> printer;
    RecordingView view;
    ScriptedDialogs dialogs;
    std::unique_ptr<Document> doc;
    RecordingProgress progress;
};

} // namespace

TEST_F(SamplesOnQueue, ColorSampleIsOneLandscapeJob)
{
    const int before = latestJob();
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    bool landscape = false;
    progress.onProcessEvents = [&](int) { landscape = printer->pageWidth() > printer->pageHeight(); };

    ASSERT_EQ(PrintColorSample(*doc, progress), PrintResult::Completed) << qPrintable(printer->lastError());

    EXPECT_TRUE(landscape);
    EXPECT_EQ(printer->orientation(), QPageLayout::Portrait);
    expectOneJob(QStringLiteral("Mivro:色見本印刷"), before);

    QString why;
    const std::optional<PdfInfo> info = printed(QStringLiteral("Mivro:色見本印刷"), since, why);
    if (!info)
        GTEST_SKIP() << qPrintable(why);
    // The queue prints on its own portrait media, the landscape page turned
    // onto it; that the page was landscape is seen above, as it was drawn.
    EXPECT_EQ(info->pages, 1);
}

TEST_F(SamplesOnQueue, FontSampleIsOneJobOfAsManyPagesAsTheFontsNeed)
{
    const int fonts = int(printer->fonts().size());
    ASSERT_GT(fonts, 0);
    const int before = latestJob();
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);

    ASSERT_EQ(PrintFontSample(*doc, progress, FontSample::defaultText()), PrintResult::Completed)
        << qPrintable(printer->lastError());
    expectOneJob(QStringLiteral("Mivro:フォント見本"), before);

    const int dpi = printer->deviceCaps(DeviceCap::LogPixelsY).value_or(0);
    const int line = FontSample::lineHeight(dpi);
    const int perPage = (printer->pageHeight() - line) / (line + line / 5) + 1;
    QString why;
    const std::optional<PdfInfo> info = printed(QStringLiteral("Mivro:フォント見本"), since, why);
    if (!info)
        GTEST_SKIP() << qPrintable(why);
    EXPECT_EQ(info->pages, (fonts + perPage - 1) / perPage) << fonts << " fonts, " << perPage << " a page";
    EXPECT_LT(info->width, info->height);
}
