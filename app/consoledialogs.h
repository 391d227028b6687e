#pragma once

#include "model/dialogs.h"

#include <cstdio>

// Dialogs for a run without a window: messages go to the error stream with
// their kind's title, every question takes its cautious answer (No, else
// Cancel, else the one button offered), and no file is ever chosen.
class ConsoleDialogs : public Dialogs
{
public:
    explicit ConsoleDialogs(std::FILE* stream = stderr)
        : m_stream(stream)
    { }

    Button message(Kind kind, const QString& text, int buttons) override;
    QString openFileName(const FileRequest& request) override;
    QString saveFileName(const FileRequest& request) override;

private:
    std::FILE* m_stream;
};
