#include "app/commandline.h"
#include "app/exportcommands.h"
#include "app/listcommands.h"
#include "app/startwindow.h"
#include "persist/laststate.h"
#include "platform/cups/systemprinter.h"
#include "platform/fontlist.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>

namespace {

QStringList argumentList(int argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

void print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char** argv)
{
    const ParsedCommandLine parsed = parseCommandLine(argumentList(argc, argv));
    switch (parsed.status) {
    case ParsedCommandLine::Status::Error:
        print(stderr, parsed.message);
        return 2;
    case ParsedCommandLine::Status::Help:
        print(stdout, parsed.message);
        return 0;
    case ParsedCommandLine::Status::Ok:
        break;
    }
    const CommandLineOptions& options = parsed.options;
    if (options.version) {
        std::puts(MIVRO_VERSION_TEXT);
        return 0;
    }

    // What runs without a window needs no screen, and must not depend on
    // whether one is there.
    if (options.runsWithoutWindow() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // "mivro" names the configuration folder; the title shown is "Mivro".
    SetApplicationNames();
    installFontSubstitutions();

    QTextStream out(stdout);
    if (options.listPrinters) {
        SystemPrinter printer;
        return listPrinters(printer, out);
    }
    if (options.listFonts) {
        SystemPrinter printer;
        return listFonts(printer, out);
    }
    if (options.verb != ExportVerb::None) {
        SystemPrinter printer;
        return runExportCommand(options, printer);
    }
    return startWindow(options.file);
}
