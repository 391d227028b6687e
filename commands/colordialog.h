#pragma once

#include "model/colors.h"

#include <optional>

class Document;

// The one colour dialog of the window: opens on the colour last chosen in it,
// whichever button opened it, with the document's 16 custom colours. Returns
// the colour chosen, nothing when cancelled.
std::optional<ColorValue> ChooseColor(Document& doc);
