#pragma once

#include <QByteArray>

// The name of a numbered section: the number in decimal with a leading zero
// below 10 ("Line01" … "Line09", "Line10", "Line100").
inline QByteArray NumberedSection(const char* prefix, qsizetype number)
{
    QByteArray name(prefix);
    if (number >= 0 && number < 10)
        name += '0';
    return name + QByteArray::number(number);
}
