/*
 * Drives the choice of a printer from the dialog to the paper. The first tests open the real
 * dialog with WidgetDialogs on a SystemPrinter; since setUpPrinter blocks while the dialog is
 * open, they queue their answer with whenOpen beforehand. The last test uses the main window with
 * scripted answers and follows one choice of queue and A3 through the window's label, the saved
 * state, a run of the program that reports that state, and the PDF from the queue. Tests that need
 * the CUPS queue are skipped when it is not there.
 */
#include "model/document.h"
#include "persist/laststate.h"
#include "persist/profilereader.h"
#include "platform/cups/cupsprinter.h"
#include "platform/cups/systemprinter.h"
#include "tests/support/cupsqueues.h"
#include "tests/support/laststatedir.h"
#include "tests/support/pdfpages.h"
#include "tests/support/programrun.h"
#include "tests/support/scripteddialogs.h"
#include "ui/mainwindow.h"
#include "ui/printersetup.h"
#include "ui/widgetdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString Queue = QStringLiteral("PDF");

// Runs `answer` on the modal dialog of that kind once it is open.
template <typename D> void whenOpen(std::function<void(D&)> answer)
{
    // The zero timer fires once events are next processed, so whenOpen has to be called before the
    // blocking call that opens the dialog. `answer` is copied into the lambda because the
    // parameter is gone by then; what `answer` itself captured by reference must still be alive.
    QTimer::singleShot(0, [answer] {
        // 100 tries 20 ms apart give the dialog about two seconds to appear. The cast gives null
        // both when no modal widget is open and when it is of another kind, so the loop waits in
        // either case.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
                answer(*dialog);
                return;
            }
            QApplication::processEvents();
            QThread::msleep(20);
        }
        ADD_FAILURE() << "the dialog did not open";
    });
}

QComboBox* printerList(QDialog& dialog)
{
    return dialog.findChild<QComboBox*>(QStringLiteral("printers"));
}

void press(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // findChildren also goes down into child dialogs, which bring button boxes of their own. The
    // window() test passes over a button that belongs to such a dialog, so the press reaches the
    // dialog given.
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* button = box->button(which); button && button->window() == &dialog) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no such button";
}

bool cupsPdfQueue()
{
    // The queue is looked up only if the scheduler answers.
    return cupstest::schedulerReachable() && cupstest::queueExists(Queue);
}

} // namespace

TEST(PrinterSetupDialog, OffersTheQueuesThenMivroPdfAndTakesTheChoice)
{
    SystemPrinter printer;
    // Start on the first printer where there is a choice, so that taking the last entry below is a
    // real change.
    if (printer.printers().size() > 1)
        printer.setPrinterIndex(0);
    WidgetDialogs dialogs(nullptr);
    QStringList offered;
    bool fileHidden = false;
    QString okText;
    whenOpen<PrinterSetupDialog>([&](PrinterSetupDialog& dialog) {
        QComboBox* list = printerList(dialog);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) {
            if (!list->itemText(i).isEmpty()) // the separator
                offered.append(list->itemText(i));
        }
        fileHidden = !dialog.findChild<QWidget*>(QStringLiteral("filename"))->isVisible();
        okText = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text();
        // The last entry is the built-in PDF printer, as the check of offered.last() confirms.
        list->setCurrentIndex(list->count() - 1);
        press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(dialogs.setUpPrinter(printer));
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.last(), QStringLiteral("Mivro PDF"));
    EXPECT_TRUE(fileHidden); // the built-in printer asks for its file when it prints
    EXPECT_EQ(okText, QStringLiteral("OK"));
    EXPECT_EQ(printer.printerIndex(), printer.pdfPrinterIndex());
}

TEST(PrinterSetupDialog, CancelChangesNothing)
{
    SystemPrinter printer;
    printer.setPrinterIndex(printer.pdfPrinterIndex());
    printer.setOrientation(QPageLayout::Landscape);
    WidgetDialogs dialogs(nullptr);
    whenOpen<PrinterSetupDialog>([&](PrinterSetupDialog& dialog) {
        // Move the selection before cancelling, so that there is a choice to throw away where the
        // list has several printers.
        printerList(dialog)->setCurrentIndex(0);
        press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(dialogs.setUpPrinter(printer));
    EXPECT_EQ(printer.printerIndex(), printer.pdfPrinterIndex());
    EXPECT_EQ(printer.orientation(), QPageLayout::Landscape);
    // The test sets no paper size, so 9 is what the printer had before the dialog opened.
    EXPECT_EQ(printer.paperSize(), 9);
}

TEST(PrinterSetupDialog, ChoosesAQueueWithItsPaperAndOrientation)
{
    if (!cupsPdfQueue())
        GTEST_SKIP() << "no CUPS queue " << Queue.toStdString();
    SystemPrinter printer;
    // The built-in printer and landscape are the opposite of what is chosen below, so the queue
    // and portrait found at the end must come from the dialogs.
    printer.setPrinterIndex(printer.pdfPrinterIndex());
    printer.setOrientation(QPageLayout::Landscape);
    WidgetDialogs dialogs(nullptr);
    QString paperChosen;
    whenOpen<PrinterSetupDialog>([&](PrinterSetupDialog& dialog) {
        QComboBox* list = printerList(dialog);
        list->setCurrentIndex(list->findText(Queue));
        // The paper and the orientation are in the printer's properties.
        whenOpen<QDialog>([&](QDialog& properties) {
            auto* sizes = properties.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            ASSERT_NE(sizes, nullptr);
            for (int i = 0; i < sizes->count(); ++i) {
                // The whole first word is compared, so a longer name that merely begins with A3
                // does not match. The loop runs on after a match, so the last one would win.
                if (sizes->itemText(i).split(QLatin1Char(' ')).first() == QLatin1String("A3"))
                    sizes->setCurrentIndex(i);
            }
            paperChosen = sizes->currentText();
            properties.findChild<QRadioButton*>(QStringLiteral("portrait"))->click();
            press(properties, QDialogButtonBox::Ok);
        });
        // The answer queued above takes any QDialog, which the setup dialog is too. No events may
        // be processed between queueing it and this click, or it could run on the wrong dialog.
        dialog.findChild<QAbstractButton*>(QStringLiteral("properties"))->click();
        press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(dialogs.setUpPrinter(printer));
    EXPECT_TRUE(paperChosen.startsWith(QLatin1String("A3"))) << paperChosen.toStdString();
    EXPECT_EQ(printer.printers().value(printer.printerIndex()), Queue);
    EXPECT_EQ(printer.paperSize(), 8);
    EXPECT_EQ(printer.orientation(), QPageLayout::Portrait);
}

TEST(PrinterSetupOnCups, TheQueueAndA3ChosenAreKeptAndPrinted)
{
    if (!cupsPdfQueue())
        GTEST_SKIP() << "no CUPS queue " << Queue.toStdString();
    LastStateDir lastState;
    // The printer and the dialogs are declared before the window that uses them, so they outlive
    // it.
    SystemPrinter printer;
    ScriptedDialogs dialogs;
    auto window = std::make_unique<MainWindow>(printer, &dialogs);
    window->show();
    QApplication::processEvents();

    // The answer has to be in the list before the click that asks for it.
    dialogs.printerAnswers.append(ScriptedDialogs::PrinterSetup{Queue, 8, QPageLayout::Portrait});
    window->findChild<QAbstractButton*>(QStringLiteral("Bprinter"))->click();
    EXPECT_EQ(printer.printers().value(printer.printerIndex()), Queue);
    EXPECT_EQ(window->findChild<QAbstractButton*>(QStringLiteral("Lpaper"))->text(),
              QStringLiteral("A3 297x420"));

    // A3 portrait on the queue, as the window measures it.
    CupsPrinter a3(Queue);
    a3.setOrientation(QPageLayout::Portrait);
    ASSERT_TRUE(a3.setPaperSize(8));
    // A size the queue does not report becomes 0. If both are missing, 0 < 0 is false and the
    // check below stops the test, just as it does for a sheet that is not upright.
    const int width = a3.deviceCaps(DeviceCap::PhysicalWidth).value_or(0);
    const int height = a3.deviceCaps(DeviceCap::PhysicalHeight).value_or(0);
    ASSERT_LT(width, height);

    // The process id keeps runs side by side apart: process 1234 uses a3sign-1234, and its output
    // is later looked for as Mivro_a3sign-1234.
    const QString name = QStringLiteral("a3sign-%1").arg(QCoreApplication::applicationPid());
    window->document().saveDialogFileName = QDir::temp().filePath(name + QStringLiteral(".mvf"));
    window->memo()->setPlainText(QStringLiteral("A3"));
    // One second is taken off to leave room for file times that are coarser than the clock.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_EQ(window->BprintClick(), PrintResult::Completed) << qPrintable(printer.lastError());
    // The window is closed and destroyed before the state file is copied, so that the copy holds
    // what the window leaves behind.
    window->close();
    window.reset();

    // The last state, reported by the command line.
    MivroRunner runner;
    // QFile::copy does not create folders, so the program's settings folder must exist first.
    QDir().mkpath(runner.configHome() + QStringLiteral("/mivro"));
    ASSERT_TRUE(QFile::copy(LastStatePath(), runner.configHome() + QStringLiteral("/mivro/mivro.ini")));
    const QString report = runner.outputPath(QStringLiteral("state.inf"));
    const ProgramRun run = runner.run({QStringLiteral("--report"), report});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ProfileReader r = ProfileReader::fromFile(report);
    EXPECT_EQ(r.value("Printer", "Name"), Queue.toUtf8());
    EXPECT_EQ(r.value("Printer", "Orientation"), QByteArray("0"));
    EXPECT_EQ(r.value("Paper", "Name"), QByteArray("8"));
    // The reported size must equal what the separate printer object measured for A3 portrait on
    // the same queue.
    EXPECT_EQ(r.value("Paper", "SizeX"), QByteArray::number(width));
    EXPECT_EQ(r.value("Paper", "SizeY"), QByteArray::number(height));
    EXPECT_EQ(r.value("Paper", "Caption"), QByteArray("A3 297x420"));

    // The page the queue wrote.
    const QString folder = cupstest::cupsPdfOutput();
    // The saved state has been checked by now; a folder that cannot be read skips just the checks
    // of the PDF.
    if (folder.isEmpty() || !QDir(folder).exists())
        GTEST_SKIP() << "cups-pdf's output folder is not readable here";
    const QString pdf = cupstest::awaitCupsPdf(folder, QStringLiteral("Mivro_") + name, since);
    ASSERT_FALSE(pdf.isEmpty()) << "no cups-pdf output in " << qPrintable(folder);
    const PdfInfo info = pdfInfo(pdf);
    QFile::remove(pdf);
    EXPECT_EQ(info.pages, 1);
    // A3 is 841.89 × 1190.55 points.
    EXPECT_NEAR(info.width, 841.89, 1.0);
    // 420 mm / 25.4 × 72 = 1190.55 points, and 297 mm gives 841.89 in the same way. The larger
    // height also shows that the page came out in portrait.
    EXPECT_NEAR(info.height, 1190.55, 1.0);
}
