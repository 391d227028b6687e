#pragma once

#include <QStringList>
#include <functional>

class QPlainTextEdit;

// Lines the editor takes in at once; a longer text goes in parts of this many.
inline constexpr qsizetype EditorFillPart = 2048;

// The editor shows the lines, each followed by a line break, as setPlainText
// leaves it: the caret at the start, no undo history, unmodified, and its
// change signals emitted once. A long text goes in in parts with `between`
// run before each further part (the window repaints there); the editor itself
// is repainted once it holds the whole text.
void FillEditor(QPlainTextEdit& editor, const QStringList& lines, const std::function<void()>& between);
