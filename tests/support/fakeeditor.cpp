/*
 * Keeps text and selection in memory; type() and replaceRange() call onChange once both are set,
 * while show() does not, so a text shown is not reported as typed.
 */
#include "tests/support/fakeeditor.h"

void FakeEditor::setSelection(int start, int length)
{
    m_start = qBound(0, start, static_cast<int>(m_text.size()));
    // Relies on m_start being bounded already: in 5 characters, start 3 and length 9 give length
    // 2.
    m_length = qBound(0, length, static_cast<int>(m_text.size()) - m_start);
}

void FakeEditor::replaceRange(int start, int length, const QString& text)
{
    m_text.replace(start, length, text);
    m_start = start + static_cast<int>(text.size());
    m_length = 0;
    if (onChange)
        onChange();
}

void FakeEditor::type(const QString& text, int caret)
{
    m_text = text;
    setSelection(caret, 0);
    if (onChange)
        onChange();
}

void FakeEditor::show(const QString& text)
{
    m_text = text;
    setSelection(0, 0);
}
