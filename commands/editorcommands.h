#pragma once

#include <QStringList>

class Document;

// The commands of the editor Memo1 on the text page. Each works on the
// window's editor (DocumentView::editor()) and does nothing without one.

// Clipboard commands: they repaint the preview in both display modes. Cut,
// copy and delete need a selection, paste needs text on the clipboard.
void McutClick(Document& doc);
void McopyClick(Document& doc);
void MpastClick(Document& doc);
void MdeleteClick(Document& doc);

// Line commands on the caret's line, through LineClipboard. Line paste and
// line delete change the text and so run Memo1Change; nothing else repaints.
void MliecopyClick(Document& doc);
void MlinepastClick(Document& doc);
void MlinedeleteClick(Document& doc);

// Caret to the start of the text, or one character before its end.
void SBtopClick(Document& doc);
void SBbottomClick(Document& doc);

// Which entries of the Edit menu are enabled when it opens; the others always are.
struct EditMenuState
{
    bool Mpast = false;
    bool Mcut = false;
    bool Mcopy = false;
    bool Mdelete = false;
    bool Mlinepast = false;
};
EditMenuState MeditClick(const Document& doc);

// The same for the editor's context menu PopupMenu2.
struct EditorPopupState
{
    bool Paste1 = false;
    bool Cut1 = false;
    bool N12 = false; // copy
    bool N15 = false; // delete
    bool N22 = false; // line paste
};
EditorPopupState PopupMenu2Popup(const Document& doc);

// Every change of the text: the document's lines follow the editor, real mode
// repaints, and the status follows in both modes.
void Memo1Change(Document& doc);
// A click or a key in the editor may have moved the caret.
void Memo1Click(Document& doc);
void Memo1KeyPress(Document& doc);
void Memo1KeyUp(Document& doc);

// The core replaces the whole text: the editor shows it and Memo1Change runs,
// as for any change of the text.
void SetDocumentText(Document& doc, const QStringList& lines);
