#pragma once

#include <QString>
#include <QStringList>

// The multi-line editor Memo1 as the core sees it: its text, its selection
// and a way to change part of the text. The window's editor widget implements
// it; the tests use a fake. Positions are character indices into text(), in
// which a line break counts as one character.
class TextEditor
{
public:
    virtual ~TextEditor() = default;

    // The whole text, lines separated by "\n".
    virtual QString text() const = 0;
    // The caret is the start of the selection.
    virtual int selectionStart() const = 0;
    virtual int selectionLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    // Replaces length characters from start with the text given, as an edit
    // of the user's would (the widget's undo stack keeps it). The change
    // event follows as for any edit.
    virtual void replaceRange(int start, int length, const QString& text) = 0;
};

// The editor's line list: the text split at its line breaks, where an empty
// last line after a final line break does not count (so an empty text has no
// lines, and "a\n" is one line).
QStringList EditorLines(const QString& text);
// The editor text that holds these lines: every line followed by a line break,
// as adding the lines one by one leaves it.
QString EditorText(const QStringList& lines);
// Splits a text whose lines end in CR LF, a lone CR or a lone LF.
QStringList SplitTextLines(const QString& text);

// The line that holds character position, from 0, and the position at which
// a line starts (the text length when the line does not exist).
int LineFromPosition(const QString& text, int position);
int LineStart(const QString& text, int line);
