// Pages per second of a list of 1000 name plates printed as one job, against
// the single-sign export of the same plate measured in the same run, and the
// memory the list job takes (it draws one page at a time).
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentview.h"
#include "model/resets.h"
#include "platform/pdfprinter.h"
#include "render/listjob.h"
#include "render/preview.h"
#include "render/printjob.h"
#include "render/printprogress.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

// Answers at once, Yes to a message and no name to a file request, so a run does not wait for a
// user.
class QuietDialogs : public Dialogs
{
public:
    Button message(Kind, const QString&, int) override { return Button::Yes; }
    QString openFileName(const FileRequest&) override { return {}; }
    QString saveFileName(const FileRequest&) override { return {}; }
};

// Processor time of the whole process, all threads added up, so it can exceed the wall time.
double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// The monotonic clock does not jump when the system time is set, so differences between two
// readings hold.
double wallSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// A high-water mark in kilobytes on Linux. It does not fall when memory is freed, so a later
// reading shows growth only where the earlier peak was passed.
long maxResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The first "model name" line stands for the machine; where there is none, the answer is
// "unknown".
QString cpuName()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly))
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
    return QStringLiteral("unknown");
}

struct Timing
{
    double cpu;
    double wall;
};

// Runs the job once. The values in braces are evaluated left to right, so the processor clock is
// read first both before and after.
template <typename Job> Timing measure(Job job)
{
    const double cpu = processSeconds();
    const double wall = wallSeconds();
    job();
    return {processSeconds() - cpu, wallSeconds() - wall};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A count that is zero, negative or not a number becomes 1, so at least one page is printed.
    const int blocks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    // Declared first and so destroyed last; the PDF files go with it.
    QTemporaryDir folder;
    PdfPrinter printer;
    DocumentView view;
    QuietDialogs dialogs;
    Document doc(printer, view, dialogs);
    ResetDocument(doc);
    doc.settings.Font.Name = QStringLiteral("IPAGothic");
    doc.settings.Penline = true;
    doc.settings.Memo1 = {QStringLiteral("営業部"), QStringLiteral("山田 太郎")};
    printer.setOutputFileName(folder.filePath(QStringLiteral("one.pdf")));
    RenderPreview(doc);
    PrintProgress quiet;

    // The reference: the single-sign export, taken as the best of a few runs
    // after one to warm the font caches.
    PrintDocument(doc, quiet);
    // Start values far above a real run, so the first run replaces them. The two minima are kept
    // apart and may come from different runs.
    Timing single{1e9, 1e9};
    for (int i = 0; i < 5; ++i) {
        const Timing t = measure([&] { PrintDocument(doc, quiet); });
        single.cpu = std::min(single.cpu, t.cpu);
        single.wall = std::min(single.wall, t.wall);
    }
    // Read before the list is built, so the later figure includes the list's texts as well as the
    // job.
    const long before = maxResidentKb();

    QList<QStringList> list;
    // The first line repeats after 37 blocks (block 1 gives 2, block 36 gives 37, block 37 gives
    // 1), while the second differs in each block.
    for (int i = 1; i <= blocks; ++i)
        list.append({QStringLiteral("第%1営業部").arg(i % 37 + 1), QStringLiteral("社員 %1 号").arg(i)});
    printer.setOutputFileName(folder.filePath(QStringLiteral("list.pdf")));
    const Timing all = measure([&] { PrintSignList(doc, list, quiet); });
    const long after = maxResidentKb();

    std::printf("CPU: %s\n", qPrintable(cpuName()));
    std::printf("%-36s %12s %12s\n", "", "cpu pages/s", "wall pages/s");
    std::printf("%-36s %12.1f %12.1f\n", "single-sign export (reference)", 1 / single.cpu, 1 / single.wall);
    std::printf("%-36s %12.1f %12.1f\n", qPrintable(QStringLiteral("list of %1 blocks, one job").arg(blocks)),
                blocks / all.cpu, blocks / all.wall);
    // The list's pages per second divided by the single export's: 1000 blocks in 5 s against 0.01
    // s for one give 200 × 0.01 = 2. Above 1, a page costs less in the list.
    std::printf("ratio list / single                  %12.2f %12.2f\n", (blocks / all.cpu) * single.cpu,
                (blocks / all.wall) * single.wall);
    std::printf(
        "largest resident size: %ld KB after the single exports, %ld KB after the list; PDF %lld KB\n",
        before, after, QFile(folder.filePath(QStringLiteral("list.pdf"))).size() / 1024);
    return 0;
}
