// Timings of the preview and the print job for a few typical signs.
#include "layout/linefitting.h"
#include "layout/pagegeometry.h"
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documentview.h"
#include "model/resets.h"
#include "platform/pdfprinter.h"
#include "render/linepainting.h"
#include "render/preview.h"
#include "render/printjob.h"
#include "render/printprogress.h"

#include <QPainter>
#include <QTemporaryDir>

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

class QuietDialogs : public Dialogs
{
public:
    Button message(Kind, const QString&, int) override { return Button::Yes; }
    QString openFileName(const FileRequest&) override { return {}; }
    QString saveFileName(const FileRequest&) override { return {}; }
};

// One document on the built-in PDF printer (A4 at 600 dpi), with a view and
// dialogs that only answer.
struct Sign
{
    QTemporaryDir folder;
    PdfPrinter printer;
    DocumentView view;
    QuietDialogs dialogs;
    Document doc{printer, view, dialogs};

    Sign()
    {
        ResetDocument(doc);
        printer.setOutputFileName(folder.filePath(QStringLiteral("sign.pdf")));
        doc.settings.Font.Name = QStringLiteral("IPAGothic");
    }
};

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("本日%1番の売出し").arg(i);
    return lines;
}

// The signs measured, by name.
void plainTwoLines(Document& doc)
{
    doc.settings.Memo1 = {QStringLiteral("本日休業"), QStringLiteral("Closed today")};
}

void shadowFiveLines(Document& doc)
{
    doc.settings.Memo1 = numberedLines(5);
    doc.settings.RGfontstyle = 1;
}

void outlineFiveLines(Document& doc, int width)
{
    doc.settings.Memo1 = numberedLines(5);
    doc.settings.RGfontstyle = 2;
    doc.settings.SEfontoutline.text = QString::number(width);
}

void perLineTwentyLines(Document& doc)
{
    doc.settings.Memo1 = numberedLines(20);
    doc.settings.CBlinefont = true;
    for (int r = 1; r <= 20; ++r) {
        LineSettings row;
        row.FontName = (r % 2) ? QStringLiteral("IPAGothic") : QStringLiteral("@IPAGothic");
        row.FontColor = StandardColors::lineNames().at(r % 15);
        row.FontBold = (r % 3 == 0) ? QStringLiteral("太") : QString();
        row.Effect = (r % 4 == 1) ? QStringLiteral("影") : QString();
        row.Bai = QString::number(50 + 5 * r);
        doc.lineTable.setRow(r, row);
    }
}

using SignSetup = std::function<void(Document&)>;

void previewBenchmark(benchmark::State& state, const SignSetup& setup)
{
    Sign sign;
    setup(sign.doc);
    RenderPreview(sign.doc); // the first call lays in the font caches
    for (auto _ : state)
        RenderPreview(sign.doc);
}

void printBenchmark(benchmark::State& state, const SignSetup& setup)
{
    Sign sign;
    setup(sign.doc);
    RenderPreview(sign.doc);
    PrintProgress progress;
    for (auto _ : state) {
        const PrintResult result = PrintDocument(sign.doc, progress);
        if (result != PrintResult::Completed)
            state.SkipWithError("the print job did not complete");
    }
}

// The outline drawn on the preview as the printer draws it, all (w + 1)²
// copies of every line, for comparison with the preview's own drawing: the
// sheet without the outline, then every line's copies over it.
int literalOutlinePreview(Document& doc)
{
    doc.settings.RGfontstyle = 0;
    RenderPreview(doc);
    doc.settings.RGfontstyle = 2;

    Canvas& measuring = doc.printer().canvas();
    Canvas& preview = doc.previewCanvas;
    QPainter painter(&doc.previewImage);
    preview.setPainter(&painter);
    ApplyDocumentFont(doc);
    const QStringList& lines = doc.settings.Memo1;
    const TextExtents extents = MeasureTextExtents(doc, lines);
    int copies = 0;
    for (int i = 1; i <= lines.size(); ++i) {
        const QString& text = lines[i - 1];
        const LineLayout layout = LayoutLine(doc, i, text, doc.settings.cbai.position, extents);
        int w = OutlineWidth(doc);
        const int widened = int(2 / doc.PreviewRatio + 0.5);
        if (ToPreviewX(doc, layout.X + w) - ToPreviewX(doc, layout.X + w / 2) < 2)
            w = widened;
        if (ToPreviewY(doc, layout.Y + w) - ToPreviewY(doc, layout.Y + w / 2) < 2)
            w = widened;
        copies = (w + 1) * (w + 1);
        preview.setFontHeight(ToPreview(doc, measuring.textHeight(text)));
        preview.setFontColor(EffectiveTextColor(doc));
        for (int j = 0; j <= w; ++j)
            for (int k = 0; k <= w; ++k)
                preview.textOut(ToPreviewX(doc, layout.X + k), ToPreviewY(doc, layout.Y + j), text);
        preview.setFontColor(0x00FFFFFF);
        preview.textOut(ToPreviewX(doc, layout.X + w / 2), ToPreviewY(doc, layout.Y + w / 2), text);
    }
    preview.setPainter(nullptr);
    return copies;
}

void literalPreviewBenchmark(benchmark::State& state, int width)
{
    Sign sign;
    outlineFiveLines(sign.doc, width);
    state.counters["copies_per_line"] = literalOutlinePreview(sign.doc);
    for (auto _ : state)
        literalOutlinePreview(sign.doc);
}

void registerSign(const char* name, const SignSetup& setup)
{
    benchmark::RegisterBenchmark((std::string("Preview/") + name).c_str(), previewBenchmark, setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Print/") + name).c_str(), printBenchmark, setup)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    registerSign("plain_2_lines", plainTwoLines);
    registerSign("shadow_5_lines", shadowFiveLines);
    registerSign("outline_5_lines_width_10", [](Document& doc) { outlineFiveLines(doc, 10); });
    registerSign("outline_5_lines_width_50", [](Document& doc) { outlineFiveLines(doc, 50); });
    // A face without a bold of its own: the letters are emboldened outlines.
    registerSign("outline_5_lines_width_10_bold", [](Document& doc) {
        outlineFiveLines(doc, 10);
        doc.settings.Font.Style = FontStyle::Bold;
    });
    registerSign("per_line_20_lines", perLineTwentyLines);
    for (const int width : {10, 50})
        benchmark::RegisterBenchmark(
            ("PreviewLiteralOutline/outline_5_lines_width_" + std::to_string(width)).c_str(),
            literalPreviewBenchmark, width)
            ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
