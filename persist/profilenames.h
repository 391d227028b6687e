#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Section and key names of a profile file compare without regard to the case
// of ASCII letters only; the reader and the writer fold them the same way.
inline QByteArray FoldProfileName(QByteArrayView name)
{
    QByteArray folded(name.data(), name.size());
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}
