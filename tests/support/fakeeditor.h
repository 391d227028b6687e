#pragma once

#include "model/texteditor.h"

#include <functional>

// An editor without a widget: a text and a selection. Every change of the
// text runs onChange, as the widget's change signal would.
class FakeEditor : public TextEditor
{
public:
    std::function<void()> onChange;

    QString text() const override { return m_text; }
    int selectionStart() const override { return m_start; }
    int selectionLength() const override { return m_length; }
    void setSelection(int start, int length) override;
    void replaceRange(int start, int length, const QString& text) override;

    // Shows a text as typed by the user (the change signal follows), caret at
    // the position given.
    void type(const QString& text, int caret = 0);
    // Shows a text without a change signal, as the window does when the core
    // replaced the text.
    void show(const QString& text);

private:
    QString m_text;
    int m_start = 0;
    int m_length = 0;
};
