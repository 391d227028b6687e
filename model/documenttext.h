#pragma once

#include <QStringList>

// The text has no characters: no lines, or one empty line. Two empty lines
// still hold a line break.
inline bool TextIsEmpty(const QStringList& lines)
{
    return lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty());
}
