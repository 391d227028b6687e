#pragma once

#include <QString>

// The weight (QFont::Weight) of a family that fontconfig knows only as the
// second name of faces of another family, as "DejaVu Sans Light" names the
// ExtraLight face of "DejaVu Sans". Qt takes such a name for the main family
// and would draw its regular face; the font list offers the name as a family
// of its own, so the face it stands for is asked for by its weight.
// 0 for every other name.
int familyWeight(const QString& name);
