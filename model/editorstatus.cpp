/*
 * Gathers line count, caret position and mode into one EditorStatus, which is kept in the document
 * and also passed to the window.
 */
#include "model/editorstatus.h"

#include "model/document.h"
#include "model/documentview.h"
#include "model/texteditor.h"

void UpdateEditorStatus(Document& doc)
{
    EditorStatus status;
    status.lineCount = QString::number(doc.settings.Memo1.size()) + QStringLiteral(" 行");

    DocumentView& view = doc.view();
    if (const TextEditor* editor = view.editor()) {
        const QString text = editor->text();
        const int p = editor->selectionStart();
        // A caret outside the text skips the line lookup and shows 0:0. If line index 1 starts at
        // position 3, a caret at 4 gives 2:2.
        if (p >= 0 && p <= text.size()) {
            const int line = LineFromPosition(text, p);
            const int start = LineStart(text, line);
            status.position = QStringLiteral("%1:%2").arg(line + 1).arg(p - start + 1);
        } else {
            status.position = QStringLiteral("0:0");
        }
    } else {
        status.position = QStringLiteral("%1:%2").arg(view.caretLine() + 1).arg(view.caretColumn() + 1);
    }

    status.mode = doc.settings.displayMode == DisplayMode::Real ? QStringLiteral("ﾘｱﾙﾓｰﾄﾞ")
                                                                : QStringLiteral("編集ﾓｰﾄﾞ");
    doc.editorStatus = status;
    view.editorStatusChanged(status);
}
