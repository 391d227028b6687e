#pragma once

#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentview.h"
#include "platform/testprinter.h"

#include <memory>

// Answers every question with its first button and every file dialog with
// a cancel.
class SilentDialogs : public Dialogs
{
public:
    Button message(Kind, const QString&, int buttons) override
    {
        for (Button b : {Button::Yes, Button::Ok, Button::No, Button::Cancel})
            if (buttons & static_cast<int>(b))
                return b;
        return Button::Cancel;
    }
    QString openFileName(const FileRequest&) override { return {}; }
    QString saveFileName(const FileRequest&) override { return {}; }
};

// A document on a test printer, with a silent view and silent dialogs.
struct TestDocument
{
    TestPrinter printer;
    DocumentView view;
    SilentDialogs dialogs;
    Document doc{printer, view, dialogs};
};
