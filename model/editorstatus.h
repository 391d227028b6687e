#pragma once

#include <QString>

class Document;

// The three panels of the editor status bar memoline.
struct EditorStatus
{
    QString lineCount; // "3 行"
    QString position; // line:column of the caret, from 1, or "0:0"
    QString mode; // "ﾘｱﾙﾓｰﾄﾞ" or "編集ﾓｰﾄﾞ"
};

// Fills the editor status from the text, the editor's caret and the display
// mode, and shows it (DocumentView::editorStatusChanged).
void UpdateEditorStatus(Document& doc);
