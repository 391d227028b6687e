/*
 * Prints label and percentage; line and count themselves are not used.
 */
#include "app/consoleprogress.h"

#include "app/consoleoutput.h"

void ConsoleProgress::lineStarted(int /*line*/, int /*count*/, int percent, const QString& label)
{
    writeLine(m_stream, QStringLiteral("印刷中 %1 (%2%)").arg(label).arg(percent));
}
