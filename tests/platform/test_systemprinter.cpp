/*
 * Checks the printer list that joins the CUPS queues with the built-in Mivro PDF as last entry,
 * and what follows from choosing an index in it: the default, refused choices, resolution, paper
 * and orientation. Some tests need a live scheduler and skip without it; others point CUPS at a
 * dead socket or pass in a list already read. Queues can come and go during a run, so the tests
 * that compare whole lists with CUPS read it before and after and repeat until both readings
 * agree.
 */
#include "platform/cups/systemprinter.h"
#include "tests/support/cupsqueues.h"
#include "tests/support/scopedenv.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The printer's list once CUPS's own holds still across a refresh (other tests
// add and remove queues meanwhile), with what CUPS listed.
QStringList settledList(SystemPrinter& printer, QStringList& destinations)
{
    // A refresh between two equal CUPS lists is taken to have seen the same queues. After ten
    // rounds without that, the last list is returned all the same, and the caller's comparison may
    // then fail.
    for (int attempt = 0; attempt < 10; ++attempt) {
        destinations = cupstest::destinations();
        printer.refreshPrinters();
        if (cupstest::destinations() == destinations)
            break;
    }
    return printer.printers();
}

} // namespace

TEST(SystemPrinter, ListsTheQueuesThenMivroPdf)
{
    // Other tests add and remove queues meanwhile: read until the list holds still.
    QStringList expected;
    // A pointer, because each round builds a new printer between two readings. If no round
    // settles, expected ends up with Mivro PDF alone.
    std::unique_ptr<SystemPrinter> system;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QStringList before = QPrinterInfo::availablePrinterNames();
        system = std::make_unique<SystemPrinter>();
        if (QPrinterInfo::availablePrinterNames() == before) {
            expected = before;
            break;
        }
    }
    expected.append(QStringLiteral("Mivro PDF"));
    SystemPrinter& printer = *system;
    EXPECT_EQ(printer.printers(), expected);
    EXPECT_EQ(printer.pdfPrinterIndex(), expected.size() - 1);
    EXPECT_EQ(printer.printerIndex(), printer.defaultPrinterIndex());
}

TEST(SystemPrinter, RefusedIndexSelectsTheDefault)
{
    SystemPrinter printer;
    const int count = int(printer.printers().size());
    // count is the first index past the end. Each round first chooses from the list, so the
    // selection and the refusal checked below come from the index under test and not from the
    // round before.
    for (int index : {-1, count, 1000}) {
        printer.setPrinterIndex(printer.pdfPrinterIndex());
        if (count > 1)
            printer.setPrinterIndex(0);
        printer.setPrinterIndex(index);
        EXPECT_EQ(printer.printerIndex(), printer.defaultPrinterIndex()) << index;
        // -1 asks for the default; an index off the list named a printer that is gone.
        EXPECT_EQ(printer.choiceRefused(), index != -1) << index;
    }
    printer.setPrinterIndex(printer.pdfPrinterIndex());
    EXPECT_FALSE(printer.choiceRefused());
}

TEST(SystemPrinter, WithoutTheSchedulerOnlyMivroPdfIsListedAndThatIsTold)
{
    const QTemporaryDir dir;
    const QByteArray dead = QFile::encodeName(dir.filePath(QStringLiteral("no-scheduler.sock")));
    cupsSetServer(dead.constData());
    SystemPrinter printer;
    printer.setPrinterIndex(2);
    // The answers are read while the dead server is set, and the default server is put back before
    // the checks. The list is one long, so index 2 is refused and the choice falls to 0.
    const QStringList names = printer.printers();
    const bool answered = printer.systemAnswered();
    const bool refused = printer.choiceRefused();
    cupsSetServer(nullptr);
    EXPECT_EQ(names, QStringList(QStringLiteral("Mivro PDF")));
    EXPECT_FALSE(answered);
    EXPECT_TRUE(refused);
    EXPECT_EQ(printer.printerIndex(), 0);
    if (cupstest::schedulerReachable()) {
        EXPECT_TRUE(SystemPrinter().systemAnswered());
    }
}

TEST(SystemPrinter, TakesTheListReadAhead)
{
    // Without a default queue neither list asks anything more of CUPS.
    struct Case
    {
        CupsDestinations read;
        QStringList printers;
    };
    const QString pdf = QStringLiteral("Mivro PDF");
    const Case cases[] = {
        {{{QStringLiteral("queue-a"), QStringLiteral("queue-a/draft")}, {}, true, false},
         {QStringLiteral("queue-a"), QStringLiteral("queue-a/draft"), pdf}},
        {{{}, {}, true, false}, {pdf}},
        {{{}, {}, false, true}, {pdf}},
    };
    // In the first case two entries precede Mivro PDF, so its index is 2 and, with no default
    // named, it is also the chosen one. The third, which hung without an answer, still offers
    // Mivro PDF.
    for (const Case& c : cases) {
        SystemPrinter printer(c.read);
        EXPECT_EQ(printer.printers(), c.printers);
        EXPECT_EQ(printer.printerIndex(), printer.pdfPrinterIndex());
        EXPECT_EQ(printer.defaultPrinterIndex(), printer.pdfPrinterIndex());
        EXPECT_EQ(printer.systemAnswered(), c.read.answered);
        EXPECT_EQ(printer.systemHung(), c.read.hung);
    }
}

TEST(SystemPrinter, DefaultIsTheCupsDefaultQueueElseMivroPdf)
{
    if (!cupstest::schedulerReachable() || !cupstest::queueExists(QStringLiteral("PDF")))
        GTEST_SKIP() << "no CUPS queue \"PDF\"";
    {
        // LPDEST outranks the default set in CUPS, so the result does not depend on the machine's
        // own setup.
        ScopedEnv env("LPDEST", "PDF");
        SystemPrinter printer;
        EXPECT_EQ(printer.printers().value(printer.defaultPrinterIndex()), QStringLiteral("PDF"));
        EXPECT_EQ(printer.printers().value(printer.printerIndex()), QStringLiteral("PDF"));
        EXPECT_NE(printer.cupsPrinter(), nullptr);
        EXPECT_FALSE(printer.writesToFile());
    }
    {
        // A default that is not in the list falls back to Mivro PDF, which has no CUPS printer
        // behind it and writes to a file.
        ScopedEnv env("LPDEST", "mivro-no-such-queue");
        SystemPrinter printer;
        EXPECT_EQ(printer.defaultPrinterIndex(), printer.pdfPrinterIndex());
        EXPECT_EQ(printer.cupsPrinter(), nullptr);
        EXPECT_TRUE(printer.writesToFile());
    }
}

TEST(SystemPrinter, TheSurfaceKeepsItsFontAndTakesEachPrintersResolution)
{
    if (!cupstest::schedulerReachable() || !cupstest::queueExists(QStringLiteral("PDF")))
        GTEST_SKIP() << "no CUPS queue \"PDF\"";
    SystemPrinter printer;
    printer.setPrinterIndex(printer.pdfPrinterIndex());
    Canvas& canvas = printer.canvas();
    canvas.setFont({QStringLiteral("IPAMincho"), FontStyle::Bold, 0x0000FF, -120});
    EXPECT_EQ(canvas.dpiY(), 600);

    printer.setPrinterIndex(int(printer.printers().indexOf(QStringLiteral("PDF"))));
    // The canvas stays the same object when the printer changes, so the reference taken above
    // remains valid. Its dpi follows the printer, while the font height stays -120 and is not
    // rescaled.
    EXPECT_EQ(&printer.canvas(), &canvas);
    EXPECT_EQ(canvas.dpiY(), printer.deviceCaps(DeviceCap::LogPixelsY));
    EXPECT_EQ(canvas.font().name, QStringLiteral("IPAMincho"));
    EXPECT_EQ(canvas.font().height, -120);

    printer.setPrinterIndex(printer.pdfPrinterIndex());
    EXPECT_EQ(canvas.dpiY(), 600);
}

TEST(SystemPrinter, MivroPdfPrintsToTheNamedFileAndStartsFromA4Portrait)
{
    QTemporaryDir dir;
    SystemPrinter printer;
    printer.setPrinterIndex(printer.pdfPrinterIndex());
    printer.setOrientation(QPageLayout::Landscape);
    // 8 is A3, against the 9 of A4 in the defaults. Paper and orientation both leave their
    // defaults here, so finding them back at the end shows a reset.
    ASSERT_TRUE(printer.setPaperSize(8));
    const QString path = dir.filePath(QStringLiteral("sign.pdf"));
    printer.setOutputFileName(path);
    EXPECT_EQ(printer.outputFileName(), path);
    ASSERT_TRUE(printer.beginDoc(QStringLiteral("Mivro:sign.mvf")));
    printer.canvas().textOut(0, 0, QStringLiteral("Mivro"));
    ASSERT_TRUE(printer.endDoc()) << qPrintable(printer.lastError());
    EXPECT_TRUE(QFileInfo(path).size() > 0);

    if (printer.printers().size() > 1) {
        // Another printer and back: the built-in one starts from its defaults.
        printer.setPrinterIndex(0);
        printer.setPrinterIndex(printer.pdfPrinterIndex());
        EXPECT_EQ(printer.paperSize(), 9);
        EXPECT_EQ(printer.orientation(), QPageLayout::Portrait);
    }
}

TEST(SystemPrinter, TakesOverWhatASetupDialogChose)
{
    SystemPrinter printer;
    printer.setPrinterIndex(printer.pdfPrinterIndex());
    // The caller owns this QPrinter. applySetup carries its page size and orientation back: A5 is
    // read as paper 11.
    std::unique_ptr<QPrinter> setup = printer.setupPrinter();
    EXPECT_EQ(setup->pageLayout().pageSize().windowsId(), 9);
    setup->setPageSize(QPageSize(QPageSize::A5));
    setup->setPageOrientation(QPageLayout::Landscape);
    printer.applySetup(*setup);
    EXPECT_EQ(printer.printerIndex(), printer.pdfPrinterIndex());
    EXPECT_EQ(printer.paperSize(), 11);
    EXPECT_EQ(printer.orientation(), QPageLayout::Landscape);

    if (!cupstest::schedulerReachable() || !cupstest::queueExists(QStringLiteral("PDF")))
        GTEST_SKIP() << "no CUPS queue \"PDF\"";
    QPrinter queue(QPrinterInfo::printerInfo(QStringLiteral("PDF")));
    queue.setPageSize(QPageSize(QPageSize::A3));
    queue.setPageOrientation(QPageLayout::Landscape);
    // This QPrinter belongs to another printer than the chosen one, so applySetup has to move the
    // choice as well as the page. In landscape the physical width is the longer side.
    printer.applySetup(queue);
    EXPECT_EQ(printer.printers().value(printer.printerIndex()), QStringLiteral("PDF"));
    EXPECT_EQ(printer.paperSize(), 8);
    EXPECT_EQ(printer.orientation(), QPageLayout::Landscape);
    EXPECT_GT(printer.deviceCaps(DeviceCap::PhysicalWidth).value_or(0),
              printer.deviceCaps(DeviceCap::PhysicalHeight).value_or(0));
}

TEST(SystemPrinter, FollowsQueuesAddedAndRemovedInCupsOrderWithMivroPdfLast)
{
    if (!cupstest::schedulerReachable())
        GTEST_SKIP() << "no CUPS scheduler";
    // Made before the queue exists, so the new name has to come from a refresh.
    SystemPrinter printer;
    QStringList destinations;
    auto queue = std::make_unique<cupstest::TemporaryQueue>(QStringLiteral("drv:///sample.drv/laserjet.ppd"));
    if (!queue->ok())
        GTEST_SKIP() << "no queue of one's own";
    // A copy, since the name is still needed after queue.reset(), which destroys the object and so
    // removes the queue with lpadmin -x.
    const QString name = queue->name();

    QStringList listed = settledList(printer, destinations);
    EXPECT_TRUE(destinations.contains(name));
    EXPECT_EQ(listed, destinations + QStringList{QStringLiteral("Mivro PDF")});
    EXPECT_EQ(printer.pdfPrinterIndex(), listed.size() - 1);

    queue.reset();
    listed = settledList(printer, destinations);
    EXPECT_FALSE(listed.contains(name));
    EXPECT_EQ(listed, destinations + QStringList{QStringLiteral("Mivro PDF")});
}
