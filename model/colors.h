#pragma once

#include "platform/colorvalue.h"

#include <QString>
#include <QStringList>

namespace StandardColors {
constexpr int Count = 16; // entry 15 is the chooser's user-made colour
constexpr int Custom = 15;
// Colour values of entries 0 to 14.
ColorValue value(int index);
// The names "黒色" … "白色", "その他".
const QStringList& names();
// The names of the line colour list: as above, the last one "「その他」の色".
const QStringList& lineNames();
} // namespace StandardColors

namespace BrushPatterns {
constexpr int Count = 8;
constexpr int Transparent = 7;
// "ベタ" … "透過".
const QStringList& names();
} // namespace BrushPatterns
