#pragma once

#include "model/colors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The value forms of the settings files.

// An integer: optional blanks, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "0x" or "0X". Hexadecimal covers the full 32
// bits ("$FFFFFFFF" is -1). Anything else, or a number out of range, is nullopt.
std::optional<qint32> parseProfileInteger(QByteArrayView text);

// A colour: one of the colour names in any letter case, else an integer.
std::optional<ColorValue> parseProfileColor(QByteArrayView text);
// The name of a named colour value, else "$" and eight upper-case hex digits.
QByteArray profileColorText(ColorValue value);
