#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where a window restored at `window` can be shown on screens with these
// available areas: where it stands when its title bar can still be reached
// on one of them, otherwise moved the least onto the first screen, so that a
// position left by a larger or a second monitor does not hide the window.
QPoint ReachableWindowPosition(const QRect& window, const QList<QRect>& screens);
