#pragma once

#include <QString>

// Whether the desktop's icon theme may hold an icon of this name. False only
// where no folder Qt looks in (the theme, the themes it inherits, the fallback
// theme, the fallback folders) has a file of this name or of a name Qt falls
// back to (the name cut at a dash); always true under a platform theme from a
// plugin, which may find icons its own way. Asking Qt itself reads the theme's
// whole index at the first icon (hundreds of folders for "hicolor"), which a
// theme that holds none of the program's commands is not worth.
bool iconThemeMayHold(const QString& name);
