#pragma once

#include "model/document.h"
#include "tests/support/recordingview.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testprinter.h"

// A document on a test printer (A4 portrait at 600 dpi until told otherwise),
// with a recording view and scripted dialogs.
struct TestDocument
{
    TestPrinter printer;
    RecordingView view;
    ScriptedDialogs dialogs;
    Document doc{printer, view, dialogs};
};
