#include "model/colors.h"
#include "tests/support/testwindow.h"
#include "ui/colorlist.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr ColorValue Black = 0x000000;
constexpr ColorValue White = 0xFFFFFF;

struct EntryCase
{
    const char* what;
    int index;
    bool selected;
    bool disabled;
    ColorValue background;
    ColorValue text;
};

} // namespace

TEST(ColorList, EntryColorsFollowTheDrawingRule)
{
    const ColorValue red = StandardColors::value(9);
    const ColorValue gray = StandardColors::value(7);
    const EntryCase cases[] = {
        // Black on black would vanish: five hex digits give 0x0FFFFF.
        {"black entry", 0, false, false, Black, 0x0FFFFF},
        {"red entry", 9, false, false, red, Black},
        {"その他 is white", StandardColors::Custom, false, false, White, Black},
        {"no entry is white", -1, false, false, White, Black},
        // Selected: highlight text colour and entry colour change places.
        {"selected red", 9, true, false, White, red},
        {"selected black", 0, true, false, White, Black},
        {"disabled gray", 7, false, true, gray | 0x808080, Black},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ColorEntryPaint paint = ScolorEntryColors(c.index, c.selected, c.disabled, Black, White);
        EXPECT_EQ(paint.background, c.background);
        EXPECT_EQ(paint.text, c.text);
    }
}

TEST(ColorList, TheClosedBoxShowsItsEntrysColour)
{
    ColorList box(StandardColors::names());
    box.resize(121, 22);
    box.setCurrentIndex(9);
    QImage image(box.size() * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::transparent);
    box.render(&image);
    // The field right of the name and left of the arrow is the entry's red,
    // at 200 % too.
    const QRgb middle = image.pixel(2 * 80, image.height() / 2);
    EXPECT_EQ(QColor(middle).red(), 0xFF) << std::hex << middle;
    EXPECT_EQ(QColor(middle).green(), 0);
}
