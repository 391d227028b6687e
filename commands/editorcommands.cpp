/*
 * Carries out the edit commands on the editor that the document's view supplies, and keeps the
 * document's lines, preview and status in step with it. The commands change the editor's text
 * only; Memo1Change is what copies that text back into settings.Memo1. Cut, copy and paste use the
 * system clipboard, while the line commands keep their own text in doc.LineClipboard.
 * SetDocumentText goes the other way, from lines to editor, and ends in Memo1Change as well.
 */
#include "commands/editorcommands.h"

#include "model/document.h"
#include "model/documentview.h"
#include "model/editorstatus.h"
#include "model/texteditor.h"
#include "platform/clipboard.h"
#include "render/preview.h"

namespace {

// The result may be null, so callers test it before use.
TextEditor* editorOf(const Document& doc)
{
    return doc.view().editor();
}

QString selectedText(const TextEditor& editor)
{
    return editor.text().mid(editor.selectionStart(), editor.selectionLength());
}

// The caret's line: its index, where it starts and where the next one starts
// (-1 when it is the last line).
struct CaretLine
{
    int index = 0;
    int start = 0;
    int next = -1;
    int end = 0; // end of the line's own text
};

// With a selection, the line is the one where the selection starts. For "ab\ncd" and position 1
// this gives start 0, end 2, next 3; for position 4 it gives start 3, end 5, next -1.
CaretLine caretLine(const TextEditor& editor)
{
    const QString text = editor.text();
    CaretLine line;
    line.index = LineFromPosition(text, editor.selectionStart());
    line.start = LineStart(text, line.index);
    const auto lineBreak = text.indexOf(QLatin1Char('\n'), line.start);
    line.end = lineBreak < 0 ? static_cast<int>(text.size()) : static_cast<int>(lineBreak);
    line.next = lineBreak < 0 ? -1 : static_cast<int>(lineBreak) + 1;
    return line;
}

} // namespace

void McutClick(Document& doc)
{
    TextEditor* editor = editorOf(doc);
    if (!editor || editor->selectionLength() == 0)
        return;
    // Kept from before the replacement, as the caret is put back here once the selected text is
    // gone.
    const int start = editor->selectionStart();
    Clipboard::setText(selectedText(*editor));
    editor->replaceRange(start, editor->selectionLength(), QString());
    editor->setSelection(start, 0);
    UpdateEditorStatus(doc);
    RenderPreview(doc);
}

void McopyClick(Document& doc)
{
    TextEditor* editor = editorOf(doc);
    if (!editor || editor->selectionLength() == 0)
        return;
    Clipboard::setText(selectedText(*editor));
    // Copying drops the selection and leaves the caret where it began.
    editor->setSelection(editor->selectionStart(), 0);
    RenderPreview(doc);
    UpdateEditorStatus(doc);
}

void MpastClick(Document& doc)
{
    TextEditor* editor = editorOf(doc);
    if (!editor || !Clipboard::hasText())
        return;
    // Text from other programs may end its lines in CR LF or CR.
    QString text = Clipboard::text();
    // The pairs must go first: replacing single CRs first would turn one CR LF into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const int start = editor->selectionStart();
    editor->replaceRange(start, editor->selectionLength(), text);
    // Uses the length after the conversion: "a\r\nb" pasted at 10 has become 3 characters, so the
    // caret lands at 13.
    editor->setSelection(start + static_cast<int>(text.size()), 0);
    RenderPreview(doc);
    UpdateEditorStatus(doc);
}

void MdeleteClick(Document& doc)
{
    TextEditor* editor = editorOf(doc);
    if (!editor || editor->selectionLength() == 0)
        return;
    const int start = editor->selectionStart();
    editor->replaceRange(start, editor->selectionLength(), QString());
    editor->setSelection(start, 0);
    RenderPreview(doc);
    UpdateEditorStatus(doc);
}

void MliecopyClick(Document& doc)
{
    TextEditor* editor = editorOf(doc);
    if (!editor)
        return;
    const CaretLine line = caretLine(*editor);
    // Taken without its line break, which MlinepastClick adds again. An empty line leaves
    // LineClipboard empty, and the menu state then reports line paste as unavailable.
    doc.LineClipboard = editor->text().mid(line.start, line.end - line.start);
}

void MlinepastClick(Document& doc)
{
    TextEditor* editor = editorOf(doc);
    if (!editor)
        return;
    const CaretLine line = caretLine(*editor);
    // A length of 0 replaces nothing, so the stored line goes in above the caret's line and pushes
    // that one down.
    editor->replaceRange(line.start, 0, doc.LineClipboard + QLatin1Char('\n'));
}

void MlinedeleteClick(Document& doc)
{
    TextEditor* editor = editorOf(doc);
    if (!editor)
        return;
    const CaretLine line = caretLine(*editor);
    // The last line loses its text only; the line break before it stays.
    const int end = line.next < 0 ? line.end : line.next;
    // An empty last line has end equal to start, and there is nothing to remove.
    if (end > line.start)
        editor->replaceRange(line.start, end - line.start, QString());
}

void SBtopClick(Document& doc)
{
    if (TextEditor* editor = editorOf(doc))
        editor->setSelection(0, 0);
    UpdateEditorStatus(doc);
}

void SBbottomClick(Document& doc)
{
    if (TextEditor* editor = editorOf(doc)) {
        const int position = static_cast<int>(editor->text().size()) - 1;
        if (position >= 0)
            editor->setSelection(position, 0);
    }
    UpdateEditorStatus(doc);
}

EditMenuState MeditClick(const Document& doc)
{
    const TextEditor* editor = editorOf(doc);
    // Without an editor this is false, which turns off cut, copy and delete together.
    const bool selection = editor && editor->selectionLength() != 0;
    EditMenuState state;
    state.Mpast = Clipboard::hasText();
    state.Mcut = selection;
    state.Mcopy = selection;
    state.Mdelete = selection;
    state.Mlinepast = !doc.LineClipboard.isEmpty();
    return state;
}

EditorPopupState PopupMenu2Popup(const Document& doc)
{
    // Taken from the edit menu's state so that both menus enable the same commands.
    const EditMenuState edit = MeditClick(doc);
    EditorPopupState state;
    state.Paste1 = edit.Mpast;
    state.Cut1 = edit.Mcut;
    state.N12 = edit.Mcopy;
    state.N15 = edit.Mdelete;
    state.N22 = edit.Mlinepast;
    return state;
}

void Memo1Change(Document& doc)
{
    // Without an editor the stored lines stay as they are, including those SetDocumentText has
    // just set.
    if (const TextEditor* editor = editorOf(doc))
        doc.settings.Memo1 = EditorLines(editor->text());
    // In other display modes a text change does not redraw the preview from here.
    if (doc.settings.displayMode == DisplayMode::Real)
        RenderPreview(doc);
    UpdateEditorStatus(doc);
}

void Memo1Click(Document& doc)
{
    UpdateEditorStatus(doc);
}

void Memo1KeyPress(Document& doc)
{
    UpdateEditorStatus(doc);
}

void Memo1KeyUp(Document& doc)
{
    UpdateEditorStatus(doc);
}

void SetDocumentText(Document& doc, const QStringList& lines)
{
    doc.settings.Memo1 = lines;
    // Must come before Memo1Change, which reads the lines back from the editor: if the editor
    // still held the old text, that would overwrite the new lines.
    doc.view().textReplaced();
    Memo1Change(doc);
}
