#pragma once

#include "model/texteditor.h"

class QPlainTextEdit;

// The editor Memo1 as the core's editor commands see it. Positions count a
// line break as one character, as the widget's cursor does.
class MemoEditor : public TextEditor
{
public:
    explicit MemoEditor(QPlainTextEdit& memo);

    QString text() const override;
    int selectionStart() const override;
    int selectionLength() const override;
    void setSelection(int start, int length) override;
    void replaceRange(int start, int length, const QString& text) override;

private:
    QPlainTextEdit& m_memo;
};
