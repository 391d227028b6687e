#pragma once

#include "model/colors.h"

class Document;

// The colour the document's text is drawn in: the user-made text colour when
// Scolor is on "その他", else the document font's own colour.
ColorValue EffectiveTextColor(const Document& doc);

// Hands the document font's face, style and effective colour to the printer's
// and the preview's surfaces (their sizes stay), then lets the font panel
// show the document font.
void ApplyDocumentFont(Document& doc);
