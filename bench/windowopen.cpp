// Time from Open to the first painted sheet after the load, in the program's
// window, for a long sign against a 3-line one in the same run; and the
// longest time the window handled no event during each open (a timer ticks
// every 10 ms and its longest gap is written down). First, on a bare editor:
// setPlainText of the long text and of 3 lines, and the window's fill of the
// long text in parts with the longest time between two parts.
//
//   build/bench/windowopen [LINES [RUNS]]     (default 200000 lines, 3 runs)
//
// The signs are the 3-line sign of tests/data/cli and the same with LINES
// numbered lines, as bench/document-memory.sh makes them.
// The window is the program's own (the system's printers, the window's
// dialogs and wait cursor) but for the file dialog and the question before
// the text is replaced, which answer at once. Each open follows New, so that
// the last state Open writes first is the empty sign's.
#include "model/texteditor.h"
#include "persist/laststate.h"
#include "platform/cups/systemprinter.h"
#include "platform/fontlist.h"
#include "ui/mainwindow.h"
#include "ui/widgetdialogs.h"

// An earlier build, for a figure before the fill in parts, has none.
#if __has_include("ui/editorfill.h")
#include "ui/editorfill.h"
#define HAVE_EDITOR_FILL 1
#endif

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

namespace {

class AnsweringDialogs : public WidgetDialogs
{
public:
    using WidgetDialogs::WidgetDialogs;
    QString file;

    Button message(Kind, const QString&, int) override { return Button::Yes; }
    QString openFileName(const FileRequest&) override { return file; }
};

// Notes the paints of the sheet.
class SheetPaints : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->objectName() == QLatin1String("PaintBox1"))
            ++paints;
        return false;
    }
};

struct Figures
{
    double toSheet = 0; // ms from Open to the first sheet painted after it
    double longestStall = 0; // ms, the longest gap between two ticks
    double processor = 0; // ms of processor time, all threads
    int lines = 0;
};

double processorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the event loop until `done` holds.
template <typename F> void waitFor(F done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

Figures openOnce(MainWindow& window, AnsweringDialogs& dialogs, SheetPaints& paints, const QString& file)
{
    window.action(QStringLiteral("Mnew"))->trigger();
    // Settle: the empty sheet painted, nothing pending.
    const int before = paints.paints;
    waitFor([&] { return paints.paints > before; });
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    dialogs.file = file;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    bool opened = false;
    int paintsAtEnd = 0;
    Figures f;
    double processorAtStart = 0;
    QTimer::singleShot(0, [&] {
        processorAtStart = processorMs();
        clock.start();
        ticks.start();
        window.action(QStringLiteral("Mopen"))->trigger();
        paintsAtEnd = paints.paints;
        opened = true;
    });
    waitFor([&] { return opened && paints.paints > paintsAtEnd; });
    f.toSheet = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    f.processor = processorMs() - processorAtStart;
    ticks.stop();
    longest = std::max(longest, clock.elapsed() - lastTick);
    f.longestStall = static_cast<double>(longest);
    f.lines = static_cast<int>(window.memo()->document()->blockCount()) - 1;
    return f;
}

// The sign of tests/data/cli with `lines` numbered lines.
QString writeSign(const QTemporaryDir& dir, int lines)
{
    QFile sign(QStringLiteral(MIVRO_TEST_DATA "/cli/sign.mvf"));
    if (!sign.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray content = sign.readAll();
    QByteArray text = content.left(content.indexOf("[Memo]"));
    text += "[Memo]\r\nCount=" + QByteArray::number(lines) + "\r\n";
    for (int k = 1; k <= lines; ++k)
        text += "[Line" + QByteArray::number(k).rightJustified(2, '0') + "]\r\nLine=#line "
            + QByteArray::number(k) + "#\r\n";
    const QString path = dir.filePath(QStringLiteral("sign%1.mvf").arg(lines));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        return QString();
    return path;
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int k = 1; k <= count; ++k)
        lines.append(QStringLiteral("#line %1#").arg(k));
    return lines;
}

// A fresh editor on the screen.
std::unique_ptr<QPlainTextEdit> shownEditor()
{
    auto editor = std::make_unique<QPlainTextEdit>();
    editor->resize(400, 600);
    editor->show();
    QCoreApplication::processEvents();
    return editor;
}

// Milliseconds of setPlainText on a fresh editor, the median of `runs`.
double setPlainTextTime(const QStringList& lines, int runs)
{
    const QString text = EditorText(lines);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto editor = shownEditor();
        QElapsedTimer clock;
        clock.start();
        editor->setPlainText(text);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

#ifdef HAVE_EDITOR_FILL
// The fill in parts: its whole time and the longest time between two parts.
std::pair<double, double> fillTime(const QStringList& lines, int runs)
{
    std::vector<double> times;
    std::vector<double> gaps;
    for (int i = 0; i < runs; ++i) {
        const auto editor = shownEditor();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        FillEditor(*editor, lines, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        const qint64 end = clock.nsecsElapsed();
        longest = std::max(longest, end - last);
        times.push_back(static_cast<double>(end) / 1e6);
        gaps.push_back(static_cast<double>(longest) / 1e6);
    }
    return {median(times), median(gaps)};
}
#endif

QString cpuModel()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (!info.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (line.startsWith("model name"))
            return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return QStringLiteral("?");
}

} // namespace

int main(int argc, char** argv)
{
    // A configuration folder of its own: the last state Open writes goes there.
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", work.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::max(4, std::atoi(argv[1])) : 200000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    SetApplicationNames();
    installFontSubstitutions();
    const QString shortFile = writeSign(work, 3);
    const QString longFile = writeSign(work, lines);
    if (shortFile.isEmpty() || longFile.isEmpty()) {
        std::fprintf(stderr, "cannot write the signs in %s\n", qPrintable(work.path()));
        return 1;
    }

    const QStringList longLines = numberedLines(lines);
    const double plainShort = setPlainTextTime(numberedLines(3), runs);
    const double plainLong = setPlainTextTime(longLines, runs);
    std::printf("CPU: %s; platform %s; medians of %d\n", qPrintable(cpuModel()),
                qPrintable(QGuiApplication::platformName()), runs);
    std::printf("editor setPlainText, 3 lines:     %8.2f ms\n", plainShort);
    std::printf("editor setPlainText, %6d lines: %8.0f ms (%.0f x the 3 lines)\n", lines, plainLong,
                plainLong / plainShort);
#ifdef HAVE_EDITOR_FILL
    const auto [fillLong, fillGap] = fillTime(longLines, runs);
    std::printf(
        "editor fill in parts, %6d lines: %7.0f ms (%.2f x setPlainText), longest between parts %.0f ms\n",
        lines, fillLong, fillLong / plainLong, fillGap);
#endif
    std::fflush(stdout);

    SystemPrinter printer;
    AnsweringDialogs dialogs(nullptr);
    MainWindow window(printer, &dialogs);
    SheetPaints paints;
    app.installEventFilter(&paints);
    window.FormCreate(QString());
    window.resize(1000, 700);
    window.show();
    waitFor([&] { return paints.paints > 0; });

    // The short sign's opens first, then the long one's, each after one open
    // not counted: an open right after the long sign's pays for its leftovers.
    struct Medians
    {
        int lines = 0;
        double sheet = 0;
        double processor = 0;
        double stall = 0;
    };
    const auto opens = [&](const QString& file) {
        std::vector<double> sheet, processor, stall;
        Medians m;
        for (int round = 0; round <= runs; ++round) {
            const Figures f = openOnce(window, dialogs, paints, file);
            std::printf("%s %d: %d lines, %.0f ms to the sheet (%.0f ms processor), longest stall %.0f ms\n",
                        round == 0 ? "not counted" : "open", round, f.lines, f.toSheet, f.processor,
                        f.longestStall);
            std::fflush(stdout);
            if (round == 0)
                continue;
            sheet.push_back(f.toSheet);
            processor.push_back(f.processor);
            stall.push_back(f.longestStall);
            m.lines = f.lines;
        }
        m.sheet = median(sheet);
        m.processor = median(processor);
        m.stall = median(stall);
        return m;
    };
    const Medians small = opens(shortFile);
    const Medians large = opens(longFile);
    std::printf("Open in the window, medians of %d opens:\n", runs);
    for (const Medians& m : {small, large})
        std::printf("%7d lines: %8.0f ms to the sheet, %8.0f ms processor, longest stall %5.0f ms\n", m.lines,
                    m.sheet, m.processor, m.stall);
    std::printf("ratio: %.0f x to the sheet, %.0f x processor\n", large.sheet / small.sheet,
                large.processor / small.processor);
    // The empty sign is the last state written at the end.
    window.action(QStringLiteral("Mnew"))->trigger();
    window.close();
    return 0;
}
