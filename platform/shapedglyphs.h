#pragma once

#include <vector>

class QRawFont;

// By glyph number, the glyphs of a face whose advance shaping may change in
// some text: those that a lookup of the features HarfBuzz applies by default
// (in any script and language of the face, kerning only when asked for) may
// start on, and the marks, whose advance it zeroes. Where a ligature needs
// further glyphs, only the glyph after its first counts: kana stay free in a
// face that joins them with a following sound mark. Every glyph counts when
// the face has tables that Apple's shaping applies (morx, kerx, trak).
struct ShapedGlyphs
{
    // By glyph number; the glyphs beyond count as `others`.
    std::vector<bool> changed;
    bool others = true;
    bool mayChange(unsigned glyph) const { return glyph < changed.size() ? bool(changed[glyph]) : others; }
};
ShapedGlyphs glyphsShapingMayChange(const QRawFont& face, bool kerning);
