/*
 * Drives CupsPrinter against a running CUPS scheduler and compares what it reports with what the
 * queue's driver, the job list and the job's own attributes say. The fixture asks once whether the
 * scheduler answers and, if so, holds one LaserJet queue for the whole suite; tests that change or
 * delete a queue make their own. A print goes through beginDoc, painting on canvas() and then
 * endDoc or abort, with printing() true only between the two ends. Without a scheduler the tests
 * skip, as do those needing a new queue when the user may not add one.
 */
#include "platform/cups/cupsprinter.h"
#include "tests/support/cupsqueues.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// The default resolution the queue's options list marks with "*", 600 without one.
int listedDefaultResolution(const QString& queue)
{
    // Asks the command-line tool, not CupsPrinter, so that the expected value does not come from
    // the code under test. If the tool cannot be started the text is empty and the result is 600.
    QProcess process;
    process.start(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue, QStringLiteral("-l")});
    process.waitForFinished();
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // MultilineOption lets ^ match at the start of the Resolution line anywhere in the list. From
    // "Resolution/Output Resolution: 300dpi *600dpi 1200dpi" the capture is 600; a starred
    // "600x300dpi" does not match, because dpi must follow the first number directly.
    static const QRegularExpression line(QStringLiteral("^Resolution/[^:]*:.*\\*(\\d+)dpi"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 600;
}

// The HP LaserJet driver that ships with CUPS: 300 dpi by default and, on A4,
// unprintable strips of 18 points left and right and 36 points top and bottom
// (ImageableArea "18 36 577 806" of a 595 × 842 point sheet).
constexpr const char* LaserJetModel = "drv:///sample.drv/laserjet.ppd";

// Shares the scheduler's answer and the LaserJet queue through statics, since gtest builds a new
// fixture object for each test. Tests must leave the shared queue in place and working for those
// that follow.
class CupsPrinterTest : public testing::Test
{
protected:
    // Runs once, before the first test of the suite. The queue is created only after the scheduler
    // has answered, so s_laserJet stays null otherwise.
    static void SetUpTestSuite()
    {
        s_reachable = cupstest::schedulerReachable();
        if (s_reachable)
            s_laserJet = std::make_unique<cupstest::TemporaryQueue>(QString::fromLatin1(LaserJetModel));
    }
    // Ends the queue object's life with the suite instead of at static destruction after main.
    // Resetting a null pointer does nothing, so the case without a scheduler needs no branch.
    static void TearDownTestSuite() { s_laserJet.reset(); }

    // A skip here keeps the test body from running, so the bodies can take a reachable scheduler
    // for granted.
    void SetUp() override
    {
        if (!s_reachable)
            GTEST_SKIP() << "no CUPS scheduler";
    }

    // The test's own LaserJet queue. Adding a queue takes an administrator;
    // anyone else skips the tests that need it.
    QString laserJet()
    {
        // An empty name means there is no queue, and callers must check for it before building a
        // printer. For an ordinary user that leads to a plain skip. For root it also records a
        // failure, and as gtest ranks failed above skipped, the caller's GTEST_SKIP does not hide
        // it.
        if (!s_laserJet || !s_laserJet->ok()) {
            if (geteuid() != 0)
                return {};
            ADD_FAILURE() << "cannot add a queue with " << LaserJetModel;
            return {};
        }
        return s_laserJet->name();
    }

    static inline bool s_reachable = false;
    static inline std::unique_ptr<cupstest::TemporaryQueue> s_laserJet;
};

} // namespace

TEST_F(CupsPrinterTest, PdfQueueHasItsResolutionAndNoMargins)
{
    if (!cupstest::queueExists(QStringLiteral("PDF")))
        GTEST_SKIP() << "no queue \"PDF\"";
    CupsPrinter printer(QStringLiteral("PDF"));
    ASSERT_TRUE(printer.isValid());
    // Read from the queue at run time, because the PDF queue belongs to the machine and may be set
    // to another resolution.
    const int dpi = listedDefaultResolution(QStringLiteral("PDF"));
    EXPECT_EQ(printer.deviceCaps(DeviceCap::LogPixelsX), dpi);
    EXPECT_EQ(printer.deviceCaps(DeviceCap::LogPixelsY), dpi);
    EXPECT_EQ(printer.canvas().dpiY(), dpi);
    ASSERT_TRUE(printer.setPaperSize(9));
    EXPECT_EQ(printer.paperSize(), 9);
    for (auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        printer.setOrientation(orientation);
        EXPECT_EQ(printer.orientation(), orientation);
        EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalOffsetX), 0);
        EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalOffsetY), 0);
        // A4 is 595 × 842 points at 72 to the inch. At 600 dpi the short side is 4958.33, rounded
        // to 4958, and the long side 7016.67, rounded to 7017.
        const int shortSide = int(std::lround(595 * dpi / 72.0));
        const int longSide = int(std::lround(842 * dpi / 72.0));
        const bool portrait = orientation == QPageLayout::Portrait;
        EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalWidth), portrait ? shortSide : longSide);
        EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalHeight), portrait ? longSide : shortSide);
        // With no margins the printable page is as large as the sheet, so the same two numbers are
        // expected again.
        EXPECT_EQ(printer.pageWidth(), portrait ? shortSide : longSide);
        EXPECT_EQ(printer.pageHeight(), portrait ? longSide : shortSide);
        // Turning the sheet must not change the paper number, even though width and height have
        // changed places.
        EXPECT_EQ(printer.paperSize(), 9);
    }
}

TEST_F(CupsPrinterTest, HardwareMarginsInBothOrientations)
{
    const QString queue = laserJet();
    if (queue.isEmpty())
        GTEST_SKIP() << "no queue of one's own";
    CupsPrinter printer(queue);
    ASSERT_TRUE(printer.isValid());
    EXPECT_EQ(printer.deviceCaps(DeviceCap::LogPixelsX), 300);
    EXPECT_EQ(printer.deviceCaps(DeviceCap::LogPixelsY), 300);
    EXPECT_EQ(printer.paperSize(), 1); // the driver's default, Letter
    EXPECT_EQ(printer.paperSource(), 0);
    // The expected values below are for A4, so this has to succeed before the loop; the driver
    // starts out on Letter.
    ASSERT_TRUE(printer.setPaperSize(9));

    struct Case
    {
        QPageLayout::Orientation orientation;
        // The page is the sheet less the strip on both sides: 2479 - 2 × 75 = 2329 across and 3508
        // - 2 × 150 = 3208 down in portrait. The last case repeats the first to show that going
        // back from landscape restores the values rather than turning them once more.
        int offsetX, offsetY, physWidth, physHeight, pageWidth, pageHeight;
    } cases[] = {
        // 18 pt = 75 px, 36 pt = 150 px at 300 dpi.
        {QPageLayout::Portrait, 75, 150, 2479, 3508, 2329, 3208},
        // The sheet turned: the top and bottom strips are now left and right.
        {QPageLayout::Landscape, 150, 75, 3508, 2479, 3208, 2329},
        {QPageLayout::Portrait, 75, 150, 2479, 3508, 2329, 3208},
    };
    for (const Case& c : cases) {
        printer.setOrientation(c.orientation);
        EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalOffsetX), c.offsetX) << int(c.orientation);
        EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalOffsetY), c.offsetY) << int(c.orientation);
        EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalWidth), c.physWidth) << int(c.orientation);
        EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalHeight), c.physHeight) << int(c.orientation);
        EXPECT_EQ(printer.pageWidth(), c.pageWidth) << int(c.orientation);
        EXPECT_EQ(printer.pageHeight(), c.pageHeight) << int(c.orientation);
    }
}

TEST_F(CupsPrinterTest, TakesOnlyPaperTheQueueHas)
{
    const QString queue = laserJet();
    if (queue.isEmpty())
        GTEST_SKIP() << "no queue of one's own";
    CupsPrinter printer(queue);
    // Moves away from the default first, so that the refusals further down have a chosen size to
    // preserve.
    ASSERT_TRUE(printer.setPaperSize(8));
    EXPECT_EQ(printer.paperSize(), 8);
    EXPECT_EQ(printer.deviceCaps(DeviceCap::PhysicalWidth), 3508); // A3: 842 points
    EXPECT_FALSE(printer.setPaperSize(70)); // A6: not in the driver's list
    EXPECT_FALSE(printer.setPaperSize(256));
    // A refused size leaves the earlier choice in force; it neither clears it nor falls back to
    // the driver's default.
    EXPECT_EQ(printer.paperSize(), 8);
}

TEST_F(CupsPrinterTest, JobReachesTheQueueUnderItsTitleAndAbortSendsNothing)
{
    const QString queue = laserJet();
    if (queue.isEmpty())
        GTEST_SKIP() << "no queue of one's own";
    CupsPrinter printer(queue);
    // Other tests print on this shared queue too, so the job count is compared with this starting
    // point and not with zero.
    const qsizetype before = cupstest::jobsOf(queue).size();

    ASSERT_TRUE(printer.beginDoc(QStringLiteral("Mivro:看板.mvf"))) << qPrintable(printer.lastError());
    EXPECT_TRUE(printer.printing());
    // The negative height gives the em in pixels: 300 is one inch at this queue's 300 dpi.
    printer.canvas().setFont({QStringLiteral("IPAGothic"), {}, 0, -300});
    printer.canvas().textOut(0, 0, QStringLiteral("看板"));
    ASSERT_TRUE(printer.endDoc()) << qPrintable(printer.lastError());
    EXPECT_FALSE(printer.printing());
    const auto jobs = cupstest::jobsOf(queue);
    ASSERT_EQ(jobs.size(), before + 1);
    // The job is looked up by the id the printer reports, which checks lastJobId() as well and
    // does not depend on the order of the list.
    const auto job
        = std::find_if(jobs.begin(), jobs.end(), [&](const auto& j) { return j.id == printer.lastJobId(); });
    ASSERT_NE(job, jobs.end());
    EXPECT_EQ(job->title, QStringLiteral("Mivro:看板.mvf"));

    // The same printer object begins a second document, so endDoc must have left it ready for
    // another.
    ASSERT_TRUE(printer.beginDoc(QStringLiteral("Mivro:aborted")));
    printer.canvas().textOut(0, 0, QStringLiteral("never"));
    printer.abort();
    EXPECT_FALSE(printer.printing());
    // Still one more than at the start: the finished job counts and the aborted one was never
    // queued.
    EXPECT_EQ(cupstest::jobsOf(queue).size(), before + 1);
}

namespace {

// The job's attribute as text ("" where the job has none).
QString jobAttribute(int jobId, const char* name)
{
    // cupsDoRequest frees the request, so only the response is deleted here. The response may be
    // null when the scheduler does not answer; then no attribute is looked up, ippDelete accepts
    // the null, and the result is empty just as for an absent attribute.
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString value;
    if (ipp_attribute_t* attr = response ? ippFindAttribute(response, name, IPP_TAG_ZERO) : nullptr) {
        char text[256];
        // Writes at most the buffer's size including the terminator, so a longer value comes back
        // cut short.
        ippAttributeString(attr, text, sizeof text);
        value = QString::fromUtf8(text);
    }
    ippDelete(response);
    return value;
}

// Options saved for a queue with lpoptions, forgotten again at the end.
class SavedOptions
{
public:
    // Puts -o before each option, giving for example "lpoptions -p queue -o copies=2 -o
    // landscape". The outcome is kept for ok(), as a constructor returns nothing.
    SavedOptions(const QString& queue, const QStringList& options)
        : m_queue(queue)
    {
        QStringList arguments{QStringLiteral("-p"), queue};
        for (const QString& option : options)
            arguments << QStringLiteral("-o") << option;
        m_ok = cupstest::run(QStringLiteral("lpoptions"), arguments);
    }
    ~SavedOptions() { cupstest::run(QStringLiteral("lpoptions"), {QStringLiteral("-x"), m_queue}); }
    // A copy's destructor would run "lpoptions -x" as well and drop the options while the other
    // object still stands for them.
    SavedOptions(const SavedOptions&) = delete;
    SavedOptions& operator=(const SavedOptions&) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_queue;
    bool m_ok = false;
};

} // namespace

TEST_F(CupsPrinterTest, JobKeepsSavedOptionsButNotASavedLandscape)
{
    // The shared queue is not printed on here; its name only tells whether this user may add
    // queues at all.
    if (laserJet().isEmpty())
        GTEST_SKIP() << "no queue of one's own";
    // A driver with a duplex unit and one without (cups-pdf's own).
    const QString models[]
        = {QString::fromLatin1(LaserJetModel), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd")};
    for (const QString& model : models) {
        const cupstest::TemporaryQueue queue(model, QStringLiteral("-options"));
        ASSERT_TRUE(queue.ok()) << qPrintable(model);
        // Declared after the queue, so it is destroyed first and the options are forgotten while
        // the queue still exists. The saved media and landscape contradict what the printer is
        // told below; sides and copies do not, and should reach the job.
        const SavedOptions saved(queue.name(),
                                 {QStringLiteral("sides=two-sided-long-edge"), QStringLiteral("copies=2"),
                                  QStringLiteral("landscape"), QStringLiteral("media=Legal")});
        ASSERT_TRUE(saved.ok());

        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            // A new printer for each orientation, so the second pass inherits no paper or
            // orientation from the first.
            CupsPrinter printer(queue.name());
            ASSERT_TRUE(printer.setPaperSize(9));
            printer.setOrientation(orientation);
            ASSERT_TRUE(printer.beginDoc(QStringLiteral("Mivro:options.mvf")))
                << qPrintable(printer.lastError());
            printer.canvas().textOut(0, 0, QStringLiteral("A"));
            ASSERT_TRUE(printer.endDoc()) << qPrintable(printer.lastError());
            const int job = printer.lastJobId();
            // Portrait is the enum's zero, so a nonzero orientation reads as landscape.
            const std::string where = model.toStdString() + (orientation ? " landscape" : " portrait");

            EXPECT_EQ(jobAttribute(job, "sides"), QStringLiteral("two-sided-long-edge")) << where;
            EXPECT_EQ(jobAttribute(job, "copies"), QStringLiteral("2")) << where;
            // The document's paper; its page is already turned for landscape.
            EXPECT_EQ(jobAttribute(job, "media"), QStringLiteral("A4")) << where;
            EXPECT_EQ(jobAttribute(job, "orientation-requested"), QStringLiteral("portrait")) << where;
            EXPECT_EQ(jobAttribute(job, "landscape"), QString()) << where;
        }
    }
}

TEST_F(CupsPrinterTest, SchedulerGoneBeforeTheJobEndsIsTold)
{
    const QString queue = laserJet();
    if (queue.isEmpty())
        GTEST_SKIP() << "no queue of one's own";
    CupsPrinter printer(queue);
    const qsizetype before = cupstest::jobsOf(queue).size();
    ASSERT_TRUE(printer.beginDoc(QStringLiteral("Mivro:gone.mvf")));
    printer.canvas().textOut(0, 0, QStringLiteral("A"));
    // An absolute path makes CUPS connect to a local socket, and with nothing listening there the
    // connection fails at once. The switch comes after beginDoc, so the failure falls to endDoc.
    const QByteArray dead = QDir::temp().filePath(QStringLiteral("mivro-no-scheduler.sock")).toLocal8Bit();
    cupsSetServer(dead.constData());
    const bool ended = printer.endDoc();
    // Null brings back the default server. This comes before the checks because the setting would
    // carry over into later tests, and because jobsOf below has to ask the real scheduler.
    cupsSetServer(nullptr);
    EXPECT_FALSE(ended);
    EXPECT_FALSE(printer.printing());
    EXPECT_TRUE(printer.lastError().contains(QStringLiteral("印刷サービス（CUPS）が応答しない")))
        << qPrintable(printer.lastError());
    EXPECT_EQ(cupstest::jobsOf(queue).size(), before);
}

TEST_F(CupsPrinterTest, UnknownQueueFailsEveryQuery)
{
    CupsPrinter printer(QStringLiteral("mivro-no-such-queue"));
    EXPECT_FALSE(printer.isValid());
    // An empty optional, not 0, marks the failure: 0 is a proper answer for the offsets of a queue
    // without margins.
    for (DeviceCap cap : {DeviceCap::LogPixelsX, DeviceCap::LogPixelsY, DeviceCap::PhysicalOffsetX,
                          DeviceCap::PhysicalOffsetY, DeviceCap::PhysicalWidth, DeviceCap::PhysicalHeight})
        EXPECT_EQ(printer.deviceCaps(cap), std::nullopt);
    EXPECT_FALSE(printer.setPaperSize(9));
    EXPECT_FALSE(printer.beginDoc(QStringLiteral("Mivro:x")));
    EXPECT_TRUE(printer.lastError().contains(QStringLiteral("mivro-no-such-queue")));
}

TEST_F(CupsPrinterTest, QueueDeletedWhileTheProgramRunsIsTold)
{
    if (laserJet().isEmpty())
        GTEST_SKIP() << "no queue of one's own";
    // The queue goes before the job begins, or while its sheet is painted.
    for (const bool duringJob : {false, true}) {
        // A queue for each round, since the test deletes it; the shared one must survive for other
        // tests.
        cupstest::TemporaryQueue queue(QString::fromLatin1(LaserJetModel), QStringLiteral("-deleted"));
        ASSERT_TRUE(queue.ok());
        CupsPrinter printer(queue.name());
        // The printer is built while the queue exists and is valid, so the loss has to be noticed
        // by the later call.
        ASSERT_TRUE(printer.isValid());
        // ASSERT_TRUE returns from the lambda alone. If lpadmin fails, the failure is recorded and
        // the test goes on.
        const auto remove = [&] {
            ASSERT_TRUE(cupstest::run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue.name()}));
        };
        bool ok = true;
        if (duringJob) {
            ASSERT_TRUE(printer.beginDoc(QStringLiteral("Mivro:deleted.mvf")))
                << qPrintable(printer.lastError());
            printer.canvas().textOut(0, 0, QStringLiteral("A"));
            remove();
            ok = printer.endDoc();
        } else {
            remove();
            ok = printer.beginDoc(QStringLiteral("Mivro:deleted.mvf"));
        }
        // beginDoc in the first round and endDoc in the second must fail alike: no job left open,
        // and the same message naming the queue.
        EXPECT_FALSE(ok) << duringJob;
        EXPECT_FALSE(printer.printing()) << duringJob;
        EXPECT_EQ(printer.lastError(), QStringLiteral("プリンタ「%1」が見つかりません。").arg(queue.name()))
            << duringJob << " " << qPrintable(printer.lastError());
    }
}

TEST_F(CupsPrinterTest, QueueRejectingJobsIsToldBeforeTheSheetIsPainted)
{
    if (laserJet().isEmpty())
        GTEST_SKIP() << "no queue of one's own";
    const cupstest::TemporaryQueue queue(QString::fromLatin1(LaserJetModel), QStringLiteral("-rejecting"));
    ASSERT_TRUE(queue.ok());
    CupsPrinter printer(queue.name());
    // Done after the printer is built, so a state read in the constructor alone would not reveal
    // the rejection.
    ASSERT_TRUE(cupstest::run(QStringLiteral("cupsreject"), {queue.name()}));
    EXPECT_FALSE(printer.beginDoc(QStringLiteral("Mivro:rejected.mvf")));
    EXPECT_FALSE(printer.printing());
    EXPECT_TRUE(printer.lastError().contains(QStringLiteral("は印刷を受け付けていません")))
        << qPrintable(printer.lastError());
}
