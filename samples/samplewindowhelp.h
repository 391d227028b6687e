#pragma once

#include <QFont>
#include <QString>

class QWidget;

// What the two sample windows share.
namespace SampleWindows {
// A face of the program's at a size in pixels.
QFont pixelFont(const QString& face, int pixels);
// Puts the window in the middle of its screen.
void centre(QWidget* window);
// The help context of the focused control or the nearest parent that has one.
int helpContextAt(QWidget* window);
} // namespace SampleWindows
