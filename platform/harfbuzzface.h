#pragma once

#include <hb.h>

class QRawFont;

// HarfBuzz's view of one font face, read from the very tables Qt resolved for
// it, so that glyph numbers agree with Qt's and no font file has to be looked
// up a second time. The raw font must outlive the face.
hb_face_t* harfBuzzFace(const QRawFont& raw);
