/*
 * Holds the fixed colour values and the names of the colour and brush lists. Position alone ties a
 * value to its name, so the two colour tables must keep the same order.
 */
#include "model/colors.h"

#include <array>

namespace {
// The lowest byte is red: entry 9, 0x000000FF, pairs with "赤色", and entry 11, 0x00FF0000, with
// "青色".
constexpr std::array<ColorValue, 15> kValues = {
    0x00000000, 0x00000080, 0x00008000, 0x00008080, 0x00800000, 0x00800080, 0x00808000, 0x00808080,
    0x00C0C0C0, 0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FF00FF, 0x00FFFF00, 0x00FFFFFF,
};
} // namespace

ColorValue StandardColors::value(int index)
{
    // Custom (15) has no entry and gives 0, as does -1 for no choice; EffectiveTextColor therefore
    // tests for Custom itself.
    if (index < 0 || index >= static_cast<int>(kValues.size()))
        return 0;
    return kValues[static_cast<size_t>(index)];
}

const QStringList& StandardColors::names()
{
    static const QStringList list = {
        QStringLiteral("黒色"),     QStringLiteral("栗色"),   QStringLiteral("緑色"),
        QStringLiteral("黄緑色"),   QStringLiteral("濃紺色"), QStringLiteral("紫色"),
        QStringLiteral("暗青緑色"), QStringLiteral("灰色"),   QStringLiteral("銀色"),
        QStringLiteral("赤色"),     QStringLiteral("濃緑色"), QStringLiteral("青色"),
        QStringLiteral("赤紫色"),   QStringLiteral("空色"),   QStringLiteral("白色"),
        QStringLiteral("その他"),
    };
    return list;
}

const QStringList& StandardColors::lineNames()
{
    static const QStringList list = [] {
        QStringList l = names();
        // Changes only this copy; the list in names() keeps its own last entry.
        l.last() = QStringLiteral("「その他」の色");
        return l;
    }();
    return list;
}

const QStringList& BrushPatterns::names()
{
    static const QStringList list = {
        QStringLiteral("ベタ"), QStringLiteral("右上斜線"), QStringLiteral("左上斜線"),
        QStringLiteral("格子"), QStringLiteral("斜格子"),   QStringLiteral("横線"),
        QStringLiteral("縦線"), QStringLiteral("透過"),
    };
    return list;
}
