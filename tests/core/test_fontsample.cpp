/*
 * Prints a sample line for each font the printer lists, and checks positions, page breaks,
 * progress and cancelling from what a recording canvas saw. The fixture gives that canvas to the
 * printer and keeps a plain pointer to it, so a test sets the font list, runs PrintFontSample and
 * then reads the drawn texts back. Texts pile up from job to job, which is why a test that counts
 * them after a second job clears the recording first. The helpers for line height, point size and
 * sample text are checked without a printer.
 */
#include "model/document.h"
#include "render/fontsample.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/recordingprogress.h"
#include "tests/support/recordingview.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testprinter.h"

#include <gtest/gtest.h>

TEST(FontSample, LineIsEightMillimetresAtThePrintersResolution)
{
    // The first case tells rounding from truncation, which would give 188; the other two show that
    // a fraction below one half goes down.
    struct Case
    {
        int dpi;
        int line;
    };
    // 600 × 8 / 25.4 = 188.98; 300 → 94.49; 360 → 113.39
    for (const Case c : {Case{600, 189}, Case{300, 94}, Case{360, 113}})
        EXPECT_EQ(FontSample::lineHeight(c.dpi), c.line) << c.dpi;
}

TEST(FontSample, SizeThatIsNoNumberIsTwentyFourPoints)
{
    // The text has to be a number as a whole: the leading 12 of "12pt" is not picked out. A
    // readable size is taken as it stands, even 500.
    const std::pair<const char*, int> cases[]
        = {{"36", 36}, {"", 24}, {"abc", 24}, {"12pt", 24}, {"500", 500}};
    for (const auto& [text, size] : cases)
        EXPECT_EQ(FontSample::sizeFromText(QString::fromUtf8(text)), size) << text;
}

TEST(FontSample, InputBoxCancelledPrintsTheDefaultText)
{
    // With no scripted answer the box counts as cancelled. The recorded request ends in the same
    // text that the cancel returns.
    ScriptedDialogs dialogs;
    EXPECT_EQ(FontSample::askText(dialogs), QStringLiteral("Aa12ｱｲＡａ１２アイあい愛衣"));
    ASSERT_EQ(dialogs.inputRequests.size(), 1);
    EXPECT_EQ(dialogs.inputRequests[0],
              QStringLiteral("フォント見本印刷: 印刷文字列: Aa12ｱｲＡａ１２アイあい愛衣"));

    dialogs.inputAnswers = {QStringLiteral("見本")};
    EXPECT_EQ(FontSample::askText(dialogs), QStringLiteral("見本"));
}

namespace {

class FontSamplePrint : public ::testing::Test
{
protected:
    FontSamplePrint()
    {
        // 600 dpi, a square sheet that holds 9 lines: the ninth starts at
        // 8 × 226 = 1808, and 1808 + 189 fits into 2000 where 2034 + 189 would not.
        printer.setSheet(600, 2000, 2000, 0, 0, 2000, 2000);
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty;
        // from then on the printer owns the canvas.
        auto canvas = std::make_unique<RecordingCanvas>(600, 600);
        recording = canvas.get();
        printer.setCanvas(std::move(canvas));
    }

    void setFontCount(int n)
    {
        // Two faces alternate, so from three fonts on names repeat; each entry still gets a line
        // of its own.
        QStringList fonts;
        const QString faces[] = {QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho")};
        for (int k = 0; k < n; ++k)
            fonts.append(faces[k % 2]);
        printer.setFonts(fonts);
    }

    // The tops of the samples, in the order they were drawn.
    QList<int> sampleTops(const QString& sample) const
    {
        QList<int> tops;
        for (const auto& t : recording->texts)
            if (t.text == sample)
                tops.append(t.y);
        return tops;
    }

    // These stand before doc because members are initialised in order of declaration and doc is
    // built from them.
    TestPrinter printer;
    RecordingCanvas* recording = nullptr;
    RecordingView view;
    ScriptedDialogs dialogs;
    Document doc{printer, view, dialogs};
    RecordingProgress progress;
};

} // namespace

TEST_F(FontSamplePrint, LinesEveryTwoHundredTwentySixPixelsAndEachPageStartsAtTheTop)
{
    struct Case
    {
        int fonts;
        int pages;
    };
    // A page is full with 9 lines; a tenth starts the next at y 0, and
    // exactly full pages leave no blank one behind.
    for (const Case c : {Case{1, 1}, Case{9, 1}, Case{10, 2}, Case{18, 2}, Case{19, 3}}) {
        SCOPED_TRACE(c.fonts);
        recording->clear();
        setFontCount(c.fonts);
        ASSERT_EQ(PrintFontSample(doc, progress, QStringLiteral("Aa愛")), PrintResult::Completed);
        EXPECT_EQ(printer.pagesInLastJob(), c.pages);
        const QList<int> tops = sampleTops(QStringLiteral("Aa愛"));
        ASSERT_EQ(tops.size(), c.fonts);
        // k runs through the whole job while the top restarts on each page: the tenth font has k =
        // 9 and lands at 0, the twelfth at 2 × 226 = 452.
        for (int k = 0; k < c.fonts; ++k)
            EXPECT_EQ(tops[k], (k % 9) * 226) << k;
        for (const auto& t : recording->texts)
            EXPECT_EQ(t.height, 189);
    }
    EXPECT_EQ(printer.lastTitle(), QStringLiteral("Mivro:フォント見本"));
}

TEST_F(FontSamplePrint, NameStandsOneLineRightOfItsSample)
{
    printer.setFonts({QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho")});
    const QString wide = QStringLiteral("ＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷ");
    ASSERT_EQ(PrintFontSample(doc, progress, wide), PrintResult::Completed);

    // A second canvas of the same resolution, font and height gives the expected width without
    // adding anything to the recording.
    Canvas measure(600, 600);
    measure.setFont({QStringLiteral("IPAGothic"), {}, 0, 189});
    const int width = measure.textWidth(wide);
    ASSERT_GT(width + 189, 2000); // the name falls off the sheet, which clips it
    ASSERT_GE(recording->texts.size(), 2);
    const auto& sample = recording->texts[0];
    const auto& name = recording->texts[1];
    EXPECT_EQ(QPoint(sample.x, sample.y), QPoint(0, 0));
    EXPECT_EQ(name.text, QStringLiteral("IPAGothic"));
    EXPECT_EQ(QPoint(name.x, name.y), QPoint(width + 189, 0));
}

TEST_F(FontSamplePrint, ProgressCountsFontsAndCancelStopsAfterTheCurrentOne)
{
    setFontCount(4);
    ASSERT_EQ(PrintFontSample(doc, progress, QStringLiteral("A")), PrintResult::Completed);
    ASSERT_EQ(progress.lines.size(), 4);
    EXPECT_EQ(progress.lines[1].percent, 50);
    EXPECT_EQ(progress.lines[1].label, QStringLiteral("2 / 4 ﾌｫﾝﾄ"));
    EXPECT_EQ(progress.eventRounds, 4);

    RecordingProgress cancelling;
    // The flag is raised while events are processed, when the first font is already drawn, so one
    // sample and one progress line remain.
    cancelling.onProcessEvents = [&](int) { doc.PrintCancelled = true; };
    recording->clear();
    EXPECT_EQ(PrintFontSample(doc, cancelling, QStringLiteral("A")), PrintResult::Cancelled);
    EXPECT_EQ(cancelling.lines.size(), 1);
    EXPECT_EQ(sampleTops(QStringLiteral("A")).size(), 1);
    EXPECT_EQ(printer.abortedJobs(), 1);
    // The completed job is the first run; the cancelled one counts only as aborted, yet it still
    // ends its progress and notifies the view.
    EXPECT_EQ(printer.completedJobs(), 1);
    EXPECT_EQ(cancelling.calls.last(), QStringLiteral("end"));
    EXPECT_EQ(view.count(QStringLiteral("previewImageChanged")), 2);
}
