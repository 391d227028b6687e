#pragma once

#include <QIcon>

// The picture of a command: the desktop theme's icon of that name where the
// theme has one, else the program's own picture (:/mivro/icons/FILE.svg),
// which is also the only picture of the commands no theme names. It is looked
// up when first shown, once per command.
QIcon commandIcon(const char* themeName, const char* file);
// The program's own picture alone.
QIcon programIcon(const char* file);
