#include "model/document.h"
#include "platform/pdfprinter.h"
#include "render/preview.h"
#include "render/printjob.h"
#include "tests/support/imageprobes.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/recordingprogress.h"
#include "tests/support/recordingview.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testprinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace imageprobes;

class PrintJob : public ::testing::Test
{
protected:
    PrintJob()
    {
        // A small sheet keeps the page image cheap: 100 dpi, A4-like.
        printer.setSheet(100, 827, 1169, 0, 0, 827, 1169);
        printer.setFonts({QStringLiteral("IPAGothic")});
        doc.settings.Font.Name = QStringLiteral("IPAGothic");
        doc.settings.Memo1 = {QStringLiteral("本日"), QStringLiteral("休業"), QStringLiteral("させて"),
                              QStringLiteral("頂きます")};
        // The first repaint is done here and its calls are dropped, so a single
        // previewImageChanged found later comes from the job.
        RenderPreview(doc);
        view.clearCalls();
    }

    // The document is built from the three objects before it, and members are initialised in the
    // order of declaration, so it has to stay below them.
    TestPrinter printer;
    RecordingView view;
    ScriptedDialogs dialogs;
    Document doc{printer, view, dialogs};
    RecordingProgress progress;
};

TEST_F(PrintJob, ShowsEachLineAsItStartsAndPrintsTheSheet)
{
    doc.saveDialogFileName = QStringLiteral("/x/y/sign.mvf");

    EXPECT_EQ(PrintDocument(doc, progress), PrintResult::Completed);

    ASSERT_EQ(progress.lines.size(), 4);
    const int percents[] = {25, 50, 75, 100};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(progress.lines[i].line, i + 1);
        EXPECT_EQ(progress.lines[i].count, 4);
        EXPECT_EQ(progress.lines[i].percent, percents[i]);
        EXPECT_EQ(progress.lines[i].label, QStringLiteral("%1 / 4 行").arg(i + 1));
    }
    // The frame's check, then one after every line.
    EXPECT_EQ(progress.eventRounds, 5);
    EXPECT_EQ(progress.calls.first(), QStringLiteral("begin"));
    // The last two calls: the controls come back on only after the progress has ended.
    EXPECT_EQ(progress.calls.mid(progress.calls.size() - 2),
              (QStringList{QStringLiteral("end"), QStringLiteral("controls(on)")}));
    EXPECT_TRUE(progress.controlsEnabled);

    EXPECT_EQ(printer.lastTitle(), QStringLiteral("Mivro:sign.mvf"));
    EXPECT_EQ(printer.completedJobs(), 1);
    EXPECT_EQ(printer.abortedJobs(), 0);
    EXPECT_GT(inkedPixels(printer.page()), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The preview is drawn afresh once the job is over.
    EXPECT_EQ(view.count(QStringLiteral("previewImageChanged")), 1);
}

TEST_F(PrintJob, PerLineRowsReachThePaper)
{
    doc.settings.CBlinefont = true;
    RenderPreview(doc); // fills the rows from the document
    // The row is edited as a copy and takes effect through setRow. There is no further repaint
    // here, so the job itself must pick up the changed row.
    LineSettings row2 = doc.lineTable.row(2);
    row2.FontColor = QStringLiteral("赤色");
    row2.Effect = QStringLiteral("白");
    doc.lineTable.setRow(2, row2);

    ASSERT_EQ(PrintDocument(doc, progress), PrintResult::Completed);

    // Line 2 has a red rim round white letters; the other lines stay black.
    const QImage& page = printer.page();
    const int quarter = page.height() / 4;
    // Counts the pixels that pass the test in the rows from top up to, but not including, bottom,
    // so neighbouring bands share no row.
    const auto pixels = [&](int top, int bottom, auto test) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < page.width(); ++x)
                n += test(page.pixel(x, y)) ? 1 : 0;
        return n;
    };
    // The limits leave room for smoothed edges, where the red is mixed a little with white.
    const auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; };
    EXPECT_EQ(pixels(0, quarter, red), 0);
    EXPECT_GT(pixels(quarter, 2 * quarter, red), 0);
    EXPECT_EQ(pixels(2 * quarter, page.height(), red), 0);
    EXPECT_GT(pixels(2 * quarter, page.height(), [](QRgb p) { return qGray(p) < 60; }), 0);
}

// Writes down what is drawn, in the order it is drawn.
class OrderCanvas : public RecordingCanvas
{
public:
    // The base class keeps shapes and texts in separate lists, which cannot tell whether a shape
    // came before a text. This list can, and the calls are still passed on so that their positions
    // are recorded too.
    QStringList order;
    void textOut(int x, int y, const QString& text) override
    {
        order << QStringLiteral("text");
        RecordingCanvas::textOut(x, y, text);
    }
    void rectangle(int l, int t, int r, int b) override
    {
        order << QStringLiteral("rectangle");
        RecordingCanvas::rectangle(l, t, r, b);
    }
    void fillRect(const QRect& rect) override
    {
        order << QStringLiteral("fill");
        RecordingCanvas::fillRect(rect);
    }
};

TEST_F(PrintJob, PaintsBackgroundFrameThenTheLinesOnThePaper)
{
    auto recording = std::make_unique<OrderCanvas>();
    // The reference is taken before the pointer is moved away; from then on the printer owns the
    // canvas.
    OrderCanvas& canvas = *recording;
    printer.setCanvas(std::move(recording));
    doc.settings.Memo1 = {QStringLiteral("本日"), QStringLiteral("休業")};
    doc.settings.BG = true;
    doc.settings.Penline = true;
    // This setting gives every line a second copy, so two lines make the four texts expected
    // below.
    doc.settings.RGfontstyle = 1;
    RenderPreview(doc);
    // The repaint has used this canvas too. clear() belongs to the base class and does not empty
    // order, so both are needed.
    canvas.order.clear();
    canvas.clear();

    ASSERT_EQ(PrintDocument(doc, progress), PrintResult::Completed);

    // The paper is not cleared first; each line is its shadow, then its text.
    // (The final repaint only measures on this surface.)
    EXPECT_EQ(canvas.order,
              (QStringList{QStringLiteral("fill"), QStringLiteral("rectangle"), QStringLiteral("text"),
                           QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("text")}));
    // The two shapes are the background fill and the frame. Texts 0 and 2 are the shadows, so 1
    // and 3 are the letters on top of them.
    ASSERT_EQ(canvas.shapes.size(), 2);
    EXPECT_EQ(canvas.shapes[0].left, doc.printArea.Left);
    EXPECT_EQ(canvas.shapes[0].bottom, doc.printArea.Bottom);
    EXPECT_EQ(canvas.texts[1].text, QStringLiteral("本日"));
    EXPECT_EQ(canvas.texts[3].text, QStringLiteral("休業"));
    EXPECT_LT(canvas.texts[1].y, canvas.texts[3].y);
}

TEST(PrintJobOnPdf, SheetThatCannotBeWrittenIsReportedAsFailed)
{
    PdfPrinter printer;
    RecordingView view;
    ScriptedDialogs dialogs;
    Document doc{printer, view, dialogs};
    doc.settings.Font.Name = QStringLiteral("IPAGothic");
    doc.settings.Memo1 = {QStringLiteral("本日休業")};
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("gone/sign.pdf"));
    // The folder has to exist at first, so that the job gets under way and fails later.
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("gone"))));
    printer.setOutputFileName(output);
    RenderPreview(doc);

    // The folder disappears while the job runs.
    RecordingProgress progress;
    // Round 1 is the check after the frame, when the job has begun but no line has been painted.
    progress.onProcessEvents = [&](int round) {
        if (round == 1)
            QDir(folder.filePath(QStringLiteral("gone"))).removeRecursively();
    };

    EXPECT_EQ(PrintDocument(doc, progress), PrintResult::Failed);

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, Dialogs::Kind::Error);
    // What failed, after the job's own words for a failure.
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("印刷できませんでした！\n")))
        << qPrintable(dialogs.messages[0].text);
    EXPECT_TRUE(dialogs.messages[0].text.contains(output)) << qPrintable(dialogs.messages[0].text);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_FALSE(printer.printing());
    EXPECT_TRUE(progress.controlsEnabled);
    // The progress must be closed exactly once even when the job fails, or the controls would not
    // come back.
    EXPECT_EQ(progress.count(QStringLiteral("end")), 1);
}

TEST_F(PrintJob, TitleNamesTheDocumentFile)
{
    // The folder is dropped, so a full path and a bare name give the same title, and an empty name
    // leaves just the prefix.
    const struct
    {
        const char* file;
        const char* title;
    } cases[] = {
        {"/x/y/sign.mvf", "Mivro:sign.mvf"},
        {"sign.mvf", "Mivro:sign.mvf"},
        {"", "Mivro:"},
    };
    for (const auto& c : cases) {
        doc.saveDialogFileName = QString::fromUtf8(c.file);
        EXPECT_EQ(PrintJobTitle(doc), QString::fromUtf8(c.title)) << c.file;
    }
}

TEST_F(PrintJob, CancelDuringALineFinishesItAndDiscardsTheJob)
{
    int linesPainted = 0;
    progress.onLineStarted = [&](int line) {
        if (line == 2)
            doc.PrintCancelled = true;
    };
    progress.onProcessEvents = [&](int round) { linesPainted = round - 1; };

    EXPECT_EQ(PrintDocument(doc, progress), PrintResult::Cancelled);

    EXPECT_EQ(progress.lines.size(), 2);
    EXPECT_EQ(linesPainted, 2);
    EXPECT_EQ(printer.completedJobs(), 0);
    EXPECT_EQ(printer.abortedJobs(), 1);
    EXPECT_FALSE(printer.printing());
    // Two lines had been painted, so a blank page shows that aborting threw them away.
    EXPECT_EQ(inkedPixels(printer.page()), 0);
    EXPECT_EQ(progress.count(QStringLiteral("end")), 1);
    EXPECT_TRUE(progress.controlsEnabled);
    EXPECT_FALSE(dialogs.busy);
    EXPECT_EQ(view.count(QStringLiteral("previewImageChanged")), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The flag keeps its value until the next job clears it.
    EXPECT_TRUE(doc.PrintCancelled);
}

TEST_F(PrintJob, CancelDuringTheFrameDrawsNoLine)
{
    doc.settings.Penline = true;
    // The flag is set in the very first round, which comes after the frame and before any line.
    progress.onProcessEvents = [&](int) { doc.PrintCancelled = true; };

    EXPECT_EQ(PrintDocument(doc, progress), PrintResult::Cancelled);

    EXPECT_TRUE(progress.lines.isEmpty());
    EXPECT_EQ(printer.abortedJobs(), 1);
    EXPECT_EQ(printer.completedJobs(), 0);
    EXPECT_TRUE(progress.controlsEnabled);
    // Counted before the second job, which repaints the preview once more.
    EXPECT_EQ(view.count(QStringLiteral("previewImageChanged")), 1);

    // The next job starts with the flag cleared.
    progress.onProcessEvents = nullptr;
    // The flag is still true from the cancelled job. The hook had to go as well, since it would
    // have cancelled this one in its first round.
    EXPECT_EQ(PrintDocument(doc, progress), PrintResult::Completed);
    EXPECT_EQ(printer.completedJobs(), 1);
}

TEST_F(PrintJob, EmptyTextOnlyWarns)
{
    // A text without lines and a text of one empty line both count as no text.
    for (const QStringList& empty : {QStringList{}, QStringList{QString()}}) {
        SCOPED_TRACE(empty.size());
        doc.settings.Memo1 = empty;
        // The fixture lives through both rounds, so the records of the first must be emptied
        // before the second is judged.
        dialogs.messages.clear();
        view.clearCalls();

        EXPECT_EQ(PrintDocument(doc, progress), PrintResult::NoText);

        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].kind, Dialogs::Kind::Warning);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("テキストがありません！"));
        EXPECT_EQ(dialogs.messages[0].buttons, int(Dialogs::Button::Yes));
        // The check comes before everything else: no progress begins, no job reaches the printer
        // and nothing is repainted.
        EXPECT_TRUE(progress.calls.isEmpty());
        EXPECT_TRUE(printer.lastTitle().isEmpty());
        EXPECT_EQ(printer.completedJobs() + printer.abortedJobs(), 0);
        EXPECT_TRUE(view.calls.isEmpty());
    }
}

TEST_F(PrintJob, PrinterThatRefusesTheJobIsReported)
{
    printer.setBeginError(QStringLiteral("プリンタが見つかりません"));

    EXPECT_EQ(PrintDocument(doc, progress), PrintResult::Failed);

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, Dialogs::Kind::Error);
    // The printer's own words are shown alone, without the heading that a job failing later puts
    // before them.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("プリンタが見つかりません"));
    EXPECT_TRUE(progress.lines.isEmpty());
    EXPECT_EQ(progress.count(QStringLiteral("end")), 1);
    EXPECT_TRUE(progress.controlsEnabled);
    // A job that was refused never began, so it counts neither as completed nor as aborted.
    EXPECT_EQ(printer.completedJobs() + printer.abortedJobs(), 0);
}

// A printer that writes each job to a file it is told.
class FilePrinter : public TestPrinter
{
public:
    // Claiming to write to a file is what makes a job ask for a name, provided the progress object
    // wants the question too.
    bool writesToFile() const override { return true; }
    QString outputFileName() const override { return fileName; }
    void setOutputFileName(const QString& name) override { fileName = name; }
    QString fileName;
};

// Progress of the window, which asks where a file printer writes.
class AskingProgress : public RecordingProgress
{
public:
    bool asksForOutputFile() const override { return true; }
};

TEST(PrintJobToFile, AsksForTheFileOnlyWhereTheCallerWantsIt)
{
    FilePrinter printer;
    printer.setSheet(100, 827, 1169, 0, 0, 827, 1169);
    RecordingView view;
    ScriptedDialogs dialogs;
    Document doc{printer, view, dialogs};
    doc.settings.Memo1 = {QStringLiteral("本日休業")};
    doc.saveDialogFileName = QStringLiteral("/x/y/sign.mvf");

    // The window asks, suggesting the document's name.
    AskingProgress asking;
    // One answer is queued and the first job uses it up; the next question finds none, which
    // counts as cancelling.
    dialogs.saveAnswers = {QStringLiteral("/tmp/out/sign.pdf")};
    EXPECT_EQ(PrintDocument(doc, asking), PrintResult::Completed);
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    // The suggestion is the document's name with the ending changed from mvf to pdf.
    EXPECT_EQ(dialogs.saveRequests[0].fileName, QStringLiteral("sign.pdf"));
    EXPECT_EQ(printer.fileName, QStringLiteral("/tmp/out/sign.pdf"));

    // Cancelling the question cancels the job before it starts.
    AskingProgress cancelled;
    EXPECT_EQ(PrintDocument(doc, cancelled), PrintResult::Cancelled);
    EXPECT_TRUE(cancelled.calls.isEmpty());
    // Still 1 from the first job, so the cancelled one did not reach the printer.
    EXPECT_EQ(printer.completedJobs() + printer.abortedJobs(), 1);

    // The command line has named the file and is not asked.
    RecordingProgress commandLine;
    printer.fileName = QStringLiteral("/tmp/named.pdf");
    EXPECT_EQ(PrintDocument(doc, commandLine), PrintResult::Completed);
    // Both questions came from the two asking jobs; this one added none and left the name alone.
    EXPECT_EQ(dialogs.saveRequests.size(), 2);
    EXPECT_EQ(printer.fileName, QStringLiteral("/tmp/named.pdf"));
    EXPECT_EQ(printer.completedJobs(), 2);
}

TEST(PrintJobToFile, SuggestsTheDocumentsFolderOrElseHome)
{
    QTemporaryDir home;
    // The environment belongs to the whole test process, so the old values are kept and put back
    // at the end.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));

    FilePrinter printer;
    printer.setSheet(100, 827, 1169, 0, 0, 827, 1169);
    RecordingView view;
    ScriptedDialogs dialogs;
    Document doc{printer, view, dialogs};
    doc.settings.Memo1 = {QStringLiteral("本日休業")};
    const struct
    {
        bool documentsFolder;
        QString expected;
    } cases[] = {{false, home.path()}, {true, home.path() + QStringLiteral("/Documents")}};
    // The order of the cases matters: the Documents folder made for the second stays on disk, so
    // the case without it must run first.
    for (const auto& c : cases) {
        if (c.documentsFolder)
            QDir(home.path()).mkdir(QStringLiteral("Documents"));
        AskingProgress asking;
        // No answer is queued, so the job ends at the question and its result is of no interest;
        // the request it made is what gets checked.
        PrintDocument(doc, asking);
        ASSERT_FALSE(dialogs.saveRequests.isEmpty());
        EXPECT_EQ(dialogs.saveRequests.last().directory.toStdString(), c.expected.toStdString());
    }

    qputenv("HOME", savedHome);
    // qgetenv returns a null array for a variable that was not set, and it must then be removed
    // again rather than left behind empty.
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST_F(PrintJob, SecondCommandWhileAJobRunsIsRefused)
{
    RecordingProgress inner;
    // The second command comes from inside the first job's event processing, as a click would
    // while a job runs. Doing it in round 1 only keeps it to one attempt.
    progress.onProcessEvents = [&](int round) {
        if (round == 1) {
            EXPECT_EQ(PrintDocument(doc, inner), PrintResult::Busy);
        }
    };

    EXPECT_EQ(PrintDocument(doc, progress), PrintResult::Completed);

    // The refused job touches neither its progress nor the printer, and the outer one runs on to
    // its end.
    EXPECT_TRUE(inner.calls.isEmpty());
    EXPECT_EQ(printer.completedJobs(), 1);
}

} // namespace
