#pragma once

class QPainterPath;

// A glyph outline emboldened as FreeType emboldens it for a synthetic bold:
// every contour point moves so that the edges on either side of it move
// outward by half the strength (counters narrow, strokes widen), without
// overshooting at sharp turns or short edges, and the whole outline then
// moves right and up by half the strength. The result is `strength` wider
// and higher, with the left and bottom edges where they were, and has the
// same elements as the outline, so it fills as fast. Coordinates grow down.
QPainterPath emboldened(const QPainterPath& outline, double strength);
