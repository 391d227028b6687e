#include "platform/rawfamily.h"

#include <QHash>
#include <QRawFont>

QString rawFamilyName(const QRawFont& raw)
{
    if (!raw.isValid())
        return QString();
    // Asked per glyph: a font's answer is kept (the key keeps its engine).
    static QHash<QRawFont, QString> known;
    const auto found = known.constFind(raw);
    if (found != known.constEnd())
        return *found;
    if (known.size() >= 256)
        known.clear();
    // Every face has a header table; the box font has no tables at all.
    const QString family = raw.fontTable("head").isEmpty() ? QString() : raw.familyName();
    known.insert(raw, family);
    return family;
}
