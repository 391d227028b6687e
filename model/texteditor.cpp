/*
 * Turns a text into lines and back, and character positions into line numbers and back, with "\n"
 * as the sole line break once SplitTextLines has unified the others.
 */
#include "model/texteditor.h"

QStringList EditorLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // split() yields one empty string even for an empty text, so last() is valid here. Only one
    // empty line goes: "a\n\n" gives "a" and "".
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString EditorText(const QStringList& lines)
{
    // Sized once: an opened file may hold many thousands of lines.
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 1;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

QStringList SplitTextLines(const QString& text)
{
    QString unified = text;
    // The pairs go first; a lone CR replaced before them would turn each CR LF into two breaks.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return EditorLines(unified);
}

int LineFromPosition(const QString& text, int position)
{
    const int end = qBound(0, position, static_cast<int>(text.size()));
    return static_cast<int>(QStringView(text).left(end).count(QLatin1Char('\n')));
}

int LineStart(const QString& text, int line)
{
    int start = 0;
    for (int i = 0; i < line; ++i) {
        const auto next = text.indexOf(QLatin1Char('\n'), start);
        if (next < 0)
            return static_cast<int>(text.size());
        start = static_cast<int>(next) + 1;
    }
    return start;
}
