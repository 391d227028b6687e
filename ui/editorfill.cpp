#include "ui/editorfill.h"

#include "model/texteditor.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

void FillEditor(QPlainTextEdit& editor, const QStringList& lines, const std::function<void()>& between)
{
    // The first part as any text: the editor's history, caret, flags and
    // signals are those of the whole text, which differs only in length.
    const qsizetype first = std::min(lines.size(), EditorFillPart);
    editor.setPlainText(EditorText(lines.first(first)));
    if (first == lines.size())
        return;

    // The rest is appended unseen and unannounced, as one edit: what follows a
    // change of the text runs once, above, not once per part; a repaint of the
    // window in between draws the editor as it was.
    const bool updates = editor.updatesEnabled();
    editor.setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(editor);
        QTextDocument& document = *editor.document();
        document.setUndoRedoEnabled(false);
        QTextCursor end(&document);
        end.movePosition(QTextCursor::End);
        end.beginEditBlock();
        for (qsizetype from = first; from < lines.size(); from += EditorFillPart) {
            between();
            end.insertText(EditorText(lines.mid(from, EditorFillPart)));
        }
        end.endEditBlock();
        document.setUndoRedoEnabled(true);
        document.setModified(false);
    }
    editor.setUpdatesEnabled(updates);
}
