#pragma once

#include "tests/support/testdocument.h"

// Puts every setting of the document, its window and its printer away from
// its starting value and its reset value, with texts that need quoting, a
// per-line table and colour slots in every form a file may hold.
void changeEverySetting(TestDocument& t);
