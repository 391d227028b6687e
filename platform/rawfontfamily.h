#pragma once

#include <QRawFont>
#include <QString>

// The family of a raw font. The boxes Qt draws for characters that no font
// has come from a font without a family, which Qt cannot name without
// crashing: it has nothing. Only that font "renders" a noncharacter.
inline QString RawFontFamily(const QRawFont& raw)
{
    if (!raw.isValid() || raw.supportsCharacter(0xFFFFu))
        return QString();
    return raw.familyName();
}
