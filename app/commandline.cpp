#include "app/commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// Wider images than this cannot be painted in one piece.
constexpr int MaximumImageWidth = 32767;

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints a short text in letters as large as the sheet allows.\n"
                       "Without a file the verbs use the document the window last left."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Prints the program's version."));
    const QCommandLineOption listPrinters(QStringLiteral("list-printers"),
                                          QStringLiteral("Lists the printers with their page metrics."));
    const QCommandLineOption listFonts(QStringLiteral("list-fonts"),
                                       QStringLiteral("Lists the printer fonts."));
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 QStringLiteral("Prints the document into a PDF file, on the document's "
                                                "paper and orientation."),
                                 QStringLiteral("out.pdf"));
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Writes the preview image."),
                                 QStringLiteral("out.png"));
    const QCommandLineOption width(QStringLiteral("width"),
                                   QStringLiteral("The width of the preview image (default 800)."),
                                   QStringLiteral("px"));
    const QCommandLineOption print(QStringLiteral("print"),
                                   QStringLiteral("Prints the document and waits until the printer's "
                                                  "queue has the job."));
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("Writes the settings report."),
                                    QStringLiteral("out.inf"));
    const QCommandLineOption printer(QStringLiteral("printer"),
                                     QStringLiteral("Chooses a printer of the list by name after the file "
                                                    "is read."),
                                     QStringLiteral("name"));
    parser.addOptions({version, listPrinters, listFonts, pdf, png, width, print, report, printer});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A settings file (.mvf) to open."),
                                 QStringLiteral("[file]"));

    ParsedCommandLine result;
    const auto error = [&](const QString& text) {
        result.status = ParsedCommandLine::Status::Error;
        result.message = text + QStringLiteral("\nTry '--help' for more information.\n");
        return result;
    };
    if (!parser.parse(arguments))
        return error(parser.errorText());
    if (parser.isSet(help)) {
        result.status = ParsedCommandLine::Status::Help;
        // Without an application object the parser cannot name the program.
        result.message = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                   QFileInfo(arguments.value(0)).fileName());
        if (!result.message.endsWith(QLatin1Char('\n')))
            result.message += QLatin1Char('\n');
        return result;
    }
    CommandLineOptions& o = result.options;
    o.version = parser.isSet(version);
    o.listPrinters = parser.isSet(listPrinters);
    o.listFonts = parser.isSet(listFonts);

    QStringList verbs;
    for (const QCommandLineOption* option :
         {&version, &listPrinters, &listFonts, &pdf, &png, &print, &report}) {
        if (parser.isSet(*option))
            verbs.append(QStringLiteral("--") + option->names().constLast());
    }
    if (verbs.size() > 1)
        return error(QStringLiteral("Only one of %1 can be given.").arg(verbs.join(QStringLiteral(", "))));

    const auto takeOutput = [&](const QCommandLineOption& option, ExportVerb verb) {
        if (!parser.isSet(option))
            return true;
        o.verb = verb;
        o.output = parser.value(option);
        return !o.output.isEmpty();
    };
    if (!takeOutput(pdf, ExportVerb::Pdf) || !takeOutput(png, ExportVerb::Png)
        || !takeOutput(report, ExportVerb::Report))
        return error(QStringLiteral("The output file name is empty."));
    if (parser.isSet(print))
        o.verb = ExportVerb::Print;

    if (parser.isSet(width)) {
        if (o.verb != ExportVerb::Png)
            return error(QStringLiteral("--width goes with --png."));
        bool ok = false;
        o.width = parser.value(width).toInt(&ok);
        if (!ok || o.width < 1 || o.width > MaximumImageWidth)
            return error(
                QStringLiteral("--width needs a number of pixels from 1 to %1.").arg(MaximumImageWidth));
    }
    if (parser.isSet(printer)) {
        if (o.verb == ExportVerb::None)
            return error(QStringLiteral("--printer goes with --pdf, --png, --print or --report."));
        o.printer = parser.value(printer);
        if (o.printer.isEmpty())
            return error(QStringLiteral("The printer name is empty."));
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return error(QStringLiteral("Only one file can be opened."));
    // A file beside a verb that reads none is a mistake, not something to
    // drop without a word.
    if (!files.isEmpty() && (o.version || o.listPrinters || o.listFonts))
        return error(QStringLiteral("%1 takes no file.").arg(verbs.constFirst()));
    o.file = files.value(0);
    return result;
}
