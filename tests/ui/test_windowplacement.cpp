/*
 * Runs ReachableWindowPosition over a table of window rectangles and screen lists and compares the
 * top left corner it returns with the expected one.
 */
#include "ui/windowplacement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, KeepsReachablePositionsAndBringsLostWindowsBack)
{
    const QRect screen(0, 0, 1280, 800);
    const QRect second(1280, 0, 1920, 1080);
    struct Case
    {
        const char* what;
        QRect window;
        QList<QRect> screens;
        QPoint expected;
    };
    // A lost window moves just far enough to lie whole on the screen: x 3000 becomes 1280 - 900 =
    // 380, and y 5000 becomes 800 - 600 = 200. One larger than the screen goes to its top left
    // corner, and without a screen the position stays.
    const Case cases[] = {
        {"on the screen", QRect(120, 60, 900, 600), {screen}, QPoint(120, 60)},
        {"partly beyond the right edge, title bar in reach",
         QRect(1000, 300, 900, 600),
         {screen},
         QPoint(1000, 300)},
        {"beyond the right edge", QRect(3000, 100, 900, 600), {screen}, QPoint(380, 100)},
        {"title bar above the screen", QRect(100, -500, 900, 600), {screen}, QPoint(100, 0)},
        {"far to the left and below", QRect(-2000, 5000, 900, 600), {screen}, QPoint(0, 200)},
        {"larger than the screen", QRect(4000, 4000, 2000, 1000), {screen}, QPoint(0, 0)},
        {"on the second monitor", QRect(2000, 100, 900, 600), {screen, second}, QPoint(2000, 100)},
        {"the second monitor gone", QRect(2000, 100, 900, 600), {screen}, QPoint(380, 100)},
        {"no screen known", QRect(3000, 100, 900, 600), {}, QPoint(3000, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReachableWindowPosition(c.window, c.screens), c.expected);
    }
}
