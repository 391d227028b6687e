#pragma once

#include <QString>
#include <cstdio>

// Writes text, or one line of it, in the terminal's encoding and flushes, so
// that progress shows while a job runs.
void writeText(std::FILE* stream, const QString& text);
void writeLine(std::FILE* stream, const QString& line);
