/*
 * Prints each of the printer's fonts as one line: the sample text in that font, then the font's
 * name in one fixed face. PrintFontSample fills a SampleJob with titles, a paint function and a
 * clean-up, and RunSampleJob takes it from there. The paint function fixes the line height and the
 * font list once, then walks down the page with PaintFontSampleLine.
 */
#include "render/fontsample.h"

#include "model/dialogs.h"
#include "model/document.h"
#include "model/rounding.h"
#include "platform/canvas.h"
#include "platform/printer.h"
#include "render/preview.h"
#include "render/printprogress.h"
#include "render/samplejob.h"

#include <stdexcept>

QString FontSample::defaultText()
{
    return QStringLiteral("Aa12ｱｲＡａ１２アイあい愛衣");
}

QString FontSample::nameFont()
{
    return QStringLiteral("ＭＳ 明朝");
}

int FontSample::sizeFromText(const QString& text)
{
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    return ok ? size : 24;
}

// At 600 dpi this gives 188.98, rounded to 189 pixels.
int FontSample::lineHeight(int dpiY)
{
    // 8 / 25.4, as the printout has always computed it.
    return roundHalfEven(dpiY * 0.31496062992125984);
}

QString FontSample::askText(Dialogs& dialogs)
{
    return dialogs.inputText(QStringLiteral("フォント見本印刷"), QStringLiteral("印刷文字列"), defaultText());
}

void PaintFontSampleLine(Canvas& canvas, int y, int lineHeight, const QString& font, const QString& sample)
{
    canvas.setFont({font, {}, 0, lineHeight});
    canvas.textOut(0, y, sample);
    // Measured while the sample's own font is still set; after the next setFont the width would be
    // that of another face.
    const int width = canvas.textWidth(sample);
    canvas.setFont({FontSample::nameFont(), {}, 0, lineHeight});
    canvas.textOut(width + lineHeight, y, font);
}

PrintResult PrintFontSample(Document& doc, PrintProgress& progress, const QString& sample, int lineHeight)
{
    Printer& printer = doc.printer();
    SampleJob job;
    job.title = QStringLiteral("Mivro:フォント見本");
    job.heading = QStringLiteral("ﾌｫﾝﾄ見本印刷");
    job.pdfName = QStringLiteral("フォント見本");
    // Captures by reference, so the job has to run before this function returns.
    job.paint = [&] {
        const int L = lineHeight > 0
            ? lineHeight
            : FontSample::lineHeight(printer.deviceCaps(DeviceCap::LogPixelsY).value_or(0));
        // The list as the job starts: the printer may change while it runs.
        const QStringList fonts = printer.fonts();
        const int n = int(fonts.size());
        int y = 0;
        for (int k = 1; k <= n; ++k) {
            progress.lineStarted(k, n, roundHalfEven(double(k) / n * 100.0),
                                 QStringLiteral("%1 / %2 ﾌｫﾝﾄ").arg(k).arg(n));
            // A new page only for a line that follows, so that no blank
            // sheet comes out after the last font.
            if (k > 1 && printer.pageHeight() < y + L) {
                if (!printer.newPage())
                    throw std::runtime_error(printer.lastError().toStdString());
                // False is kept for a stop asked for through SampleJobContinues, so a failed page
                // leaves as an exception carrying the printer's message.
                y = 0;
            }
            PaintFontSampleLine(printer.canvas(), y, L, fonts[k - 1], sample);
            // A fifth of the height is left between lines: 189 pixels give a step of 226.
            y += L + L / 5;
            if (!SampleJobContinues(doc, progress))
                return false;
        }
        return true;
    };
    job.cleanUp = [&] { RenderPreview(doc); };
    return RunSampleJob(doc, progress, job);
}
