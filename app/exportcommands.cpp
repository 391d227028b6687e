#include "app/exportcommands.h"

#include "app/commandline.h"
#include "app/consoleoutput.h"
#include "platform/cups/systemprinter.h"

int runExportCommand(const CommandLineOptions& options, SystemPrinter& printer)
{
    if (!options.printer.isEmpty() && !printer.printers().contains(options.printer)) {
        writeLine(stderr,
                  QStringLiteral("mivro: there is no printer named \"%1\" (see --list-printers).")
                      .arg(options.printer));
        return ExitUsage;
    }
    writeLine(stderr, QStringLiteral("mivro: reading settings files is not available in this build."));
    return ExitFailure;
}
