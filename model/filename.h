#pragma once

#include <QString>

// The name part of a file name: what follows its last "/" or "\". Files from
// Windows keep their paths with "\", and those are shown by their name too.
QString FileNamePart(const QString& path);
