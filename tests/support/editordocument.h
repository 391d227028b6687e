#pragma once

#include "commands/editorcommands.h"
#include "tests/support/fakeeditor.h"
#include "tests/support/testdocument.h"

// A test document whose window has an editor: typing runs Memo1Change, and
// a text the core replaced shows up in the editor.
struct EditorDocument : TestDocument
{
    FakeEditor editor;

    EditorDocument()
    {
        view.editorAnswer = &editor;
        editor.onChange = [this] { Memo1Change(doc); };
        view.onCall = [this](const QString& call) {
            if (call == QStringLiteral("textReplaced"))
                editor.show(EditorText(doc.settings.Memo1));
        };
    }
};
