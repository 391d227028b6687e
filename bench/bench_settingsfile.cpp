/*
 * The load benchmarks hand one fixed file to load(), which reads it into a new document on every
 * turn and reports a byte rate; the save benchmark builds its document once and writes it
 * repeatedly. Sign bundles a document with the printer, view and dialogs it is constructed from.
 * main creates the Qt application before any benchmark runs.
 */
#include "layout/pagegeometry.h"
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentview.h"
#include "model/resets.h"
#include "persist/settingsfile.h"
#include "tests/support/testprinter.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// Reading and writing settings files: a sign of a few lines, a file that
// holds many lines, and small files that ask for two thousand million lines
// or rows, which must read in time in proportion to their size.

namespace {

class SilentDialogs : public Dialogs
{
public:
    Button message(Kind, const QString&, int) override { return Button::Ok; }
    QString openFileName(const FileRequest&) override { return {}; }
    QString saveFileName(const FileRequest&) override { return {}; }
};

struct Sign
{
    TestPrinter printer;
    DocumentView view;
    SilentDialogs dialogs;
    // Built from the three members above, which must stay declared before it: members are
    // constructed in this order and destroyed in reverse.
    Document doc{printer, view, dialogs};

    explicit Sign(int lines)
    {
        ResetDocument(doc);
        doc.settings.Font.Name = QStringLiteral("IPAGothic");
        for (int i = 0; i < lines; ++i)
            doc.settings.Memo1.append(QStringLiteral("本日休業 %1").arg(i + 1));
        ComputePrintArea(doc);
    }
};

QByteArray fileOf(int lines)
{
    Sign sign(lines);
    return *SettingsFileContent(sign.doc, QStringLiteral("sign.mvf"));
}

void load(benchmark::State& state, const QByteArray& content)
{
    for (auto _ : state) {
        // A new document each turn, so no load starts with lines left by the one before. Building
        // it falls inside the timed loop and counts in the result.
        Sign sign(0);
        benchmark::DoNotOptimize(
            LoadSettingsContent(sign.doc, content, QStringLiteral("sign.mvf"), LoadMode::OpenDocument));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * content.size());
}

void BM_LoadLines(benchmark::State& state)
{
    load(state, fileOf(static_cast<int>(state.range(0))));
}

void BM_LoadHugeMemoCount(benchmark::State& state)
{
    // Count claims 2,000,000,000 lines but only Line01 follows, so work that grew with the count
    // instead of the bytes would show in the time.
    load(state, "[Memo]\r\nCount=2000000000\r\n[Line01]\r\nLine=#one#\r\n");
}

void BM_LoadHugeRowcount(benchmark::State& state)
{
    load(state,
         "[Memo]\r\nCount=1\r\n[Line01]\r\nLine=#one#\r\n[LineFont]\r\nMode=1\r\nRowcount=2000000000\r\n");
}

void BM_SaveLines(benchmark::State& state)
{
    // Built before the loop, so only the writing is timed.
    Sign sign(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SettingsFileContent(sign.doc, QStringLiteral("sign.mvf")));
}

} // namespace

BENCHMARK(BM_LoadLines)->Arg(3)->Arg(100)->Arg(1000);
BENCHMARK(BM_LoadHugeMemoCount);
BENCHMARK(BM_LoadHugeRowcount);
BENCHMARK(BM_SaveLines)->Arg(3)->Arg(100)->Arg(1000);

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
