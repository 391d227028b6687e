/*
 * Prints a colour or font sample into a PDF without a window. A fresh document is put together
 * from the PDF printer, a headless view and console dialogs, reset to its defaults, and handed to
 * the sample's print job, whose result becomes the exit code.
 */
#include "app/samplecommands.h"

#include "app/commandline.h"
#include "app/consoledialogs.h"
#include "app/consoleoutput.h"
#include "app/consoleprogress.h"
#include "app/exportcommands.h"
#include "app/headlessview.h"
#include "model/document.h"
#include "model/resets.h"
#include "model/rounding.h"
#include "platform/pdfprinter.h"
#include "render/colorsample.h"
#include "render/fontsample.h"

#include <QFileInfo>

int runSampleCommand(const CommandLineOptions& options)
{
    // These three are declared before the document that is given them, so they outlive it.
    PdfPrinter printer;
    HeadlessView view;
    ConsoleDialogs dialogs;
    Document doc(printer, view, dialogs);
    ResetDocument(doc);
    // The font list reads down the page; the colour sample turns it for itself.
    printer.resetPaper();
    printer.setOutputFileName(QFileInfo(options.output).absoluteFilePath());

    SilentProgress progress;
    PrintResult result = PrintResult::Failed;
    if (options.sample == SampleVerb::Color) {
        result = PrintColorSample(doc, progress);
    } else {
        // Only a null text brings in the default; a text given as empty is printed as given.
        const QString text = options.sampleText.isNull() ? FontSample::defaultText() : options.sampleText;
        // Points to printer pixels, 72 points to the inch: at 600 dpi, 36 points give 300. Without
        // a positive size, 0 is passed.
        const int lineHeight
            = options.sampleSize > 0 ? roundHalfEven(options.sampleSize * PdfPrinter::Resolution / 72.0) : 0;
        result = PrintFontSample(doc, progress, text, lineHeight);
    }
    if (result == PrintResult::Completed)
        return ExitSuccess;
    // The job has shown the printer's own message, if it had one.
    writeLine(stderr, QStringLiteral("mivro: 印刷できませんでした！"));
    return ExitFailure;
}
