#include "app/commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints a short text in letters as large as the sheet allows."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Prints the program's version."));
    const QCommandLineOption listPrinters(QStringLiteral("list-printers"),
                                          QStringLiteral("Lists the printers with their page metrics."));
    const QCommandLineOption listFonts(QStringLiteral("list-fonts"),
                                       QStringLiteral("Lists the printer fonts."));
    parser.addOptions({version, listPrinters, listFonts});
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
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return error(QStringLiteral("Only one file can be opened."));
    o.file = files.value(0);
    return result;
}
