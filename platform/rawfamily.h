#pragma once

#include <QString>

class QRawFont;

// The family of a glyph run's font, or an empty name for the font Qt draws
// boxes with where no installed face has a character: that one has no family,
// and QRawFont::familyName() reads past the end of an empty list for it.
QString rawFamilyName(const QRawFont& raw);
