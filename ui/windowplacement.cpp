/*
 * Keeps a restored window within reach: a title bar with enough showing on one screen leaves the
 * position alone, otherwise each axis is clamped into the first screen.
 */
#include "ui/windowplacement.h"

#include <algorithm>

namespace {

// Enough of the title bar to take hold of with the pointer.
constexpr int kGripWidth = 100;
constexpr int kGripHeight = 20;

// The max keeps last from falling below areaStart, which std::clamp requires, so a window longer
// than the area starts at areaStart. Start 1900, length 800 and area 0 to 1920 give 1120.
int clampedStart(int start, int length, int areaStart, int areaLength)
{
    const int last = areaStart + std::max(0, areaLength - length);
    return std::clamp(start, areaStart, last);
}

} // namespace

QPoint ReachableWindowPosition(const QRect& window, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return window.topLeft();
    const QRect titleBar(window.left(), window.top(), window.width(), std::min(kGripHeight, window.height()));
    for (const QRect& area : screens) {
        const QRect reachable = area.intersected(titleBar);
        if (reachable.width() >= std::min(kGripWidth, window.width())
            && reachable.height() >= titleBar.height())
            return window.topLeft();
    }
    const QRect& area = screens.first();
    return QPoint(clampedStart(window.left(), window.width(), area.left(), area.width()),
                  clampedStart(window.top(), window.height(), area.top(), area.height()));
}
