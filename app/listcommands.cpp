/*
 * Writes printers and fonts as plain text, one entry per line. The figures are asked of whichever
 * printer is selected, so the printer listing selects each one in turn, reads it, and puts the
 * caller's selection back at the end. Both functions flush the stream and return 0, even for an
 * empty list, and main hands that on as the exit code.
 */
#include "app/listcommands.h"

#include "platform/printer.h"

namespace {

QString cap(const Printer& printer, DeviceCap which)
{
    // A figure the printer does not give becomes "?", so the later columns keep their places.
    const auto value = printer.deviceCaps(which);
    return value ? QString::number(*value) : QStringLiteral("?");
}

} // namespace

int listPrinters(Printer& printer, QTextStream& out)
{
    const int current = printer.printerIndex();
    const QStringList names = printer.printers();
    for (int i = 0; i < names.size(); ++i) {
        // Comes before the fields are built: the queries below take no index and answer for the
        // selected printer.
        printer.setPrinterIndex(i);
        QStringList fields{
            QString::number(i),
            names.at(i),
            cap(printer, DeviceCap::LogPixelsX) + QLatin1Char('x') + cap(printer, DeviceCap::LogPixelsY)
                + QStringLiteral(" dpi"),
            QStringLiteral("offset ") + cap(printer, DeviceCap::PhysicalOffsetX) + QLatin1Char(',')
                + cap(printer, DeviceCap::PhysicalOffsetY),
            QStringLiteral("sheet ") + cap(printer, DeviceCap::PhysicalWidth) + QLatin1Char('x')
                + cap(printer, DeviceCap::PhysicalHeight),
            QStringLiteral("page %1x%2").arg(printer.pageWidth()).arg(printer.pageHeight()),
            printer.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                            : QStringLiteral("portrait"),
            QStringLiteral("paper %1").arg(printer.paperSize()),
        };
        // Added last, so the columns before it are the same on every line.
        if (i == printer.defaultPrinterIndex())
            fields.append(QStringLiteral("default"));
        out << fields.join(QLatin1Char('\t')) << '\n';
    }
    printer.setPrinterIndex(current);
    out.flush();
    return 0;
}

int listFonts(const Printer& printer, QTextStream& out)
{
    for (const QString& name : printer.fonts())
        out << name << '\n';
    out.flush();
    return 0;
}
