/*
 * Both functions end in one fputs, so text stops at a null character.
 */
#include "app/consoleoutput.h"

void writeText(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void writeLine(std::FILE* stream, const QString& line)
{
    writeText(stream, line + QLatin1Char('\n'));
}
