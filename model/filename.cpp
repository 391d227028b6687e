/*
 * Cuts a path to its name; without a separator it stays whole.
 */
#include "model/filename.h"

#include <algorithm>

QString FileNamePart(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}
