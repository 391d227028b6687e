#pragma once

#include "render/printprogress.h"

#include <cstdio>

// The progress of a print job on the error stream, one line for each text
// line begun, as the progress window counts them ("印刷中 3 / 7 行 (43%)").
// Nothing on the command line cancels a job.
class ConsoleProgress : public PrintProgress
{
public:
    explicit ConsoleProgress(std::FILE* stream = stderr)
        : m_stream(stream)
    { }

    void lineStarted(int line, int count, int percent, const QString& label) override;

private:
    std::FILE* m_stream;
};

// A print job that shows nothing while it runs.
class SilentProgress : public PrintProgress
{
};
