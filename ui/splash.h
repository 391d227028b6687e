#pragma once

#include <QPixmap>

class QSplashScreen;
class QWidget;

// The splash window TForm3's picture.
QPixmap splashPicture(qreal devicePixelRatio);
// Shows the splash window centred on the screen, painted at once, with the
// wait cursor; the caller finishes it once the main window is up.
QSplashScreen* showSplash();
// Closes the splash window once the shown main window is on the screen (its
// first expose, handled by the event loop), or after a second at the latest.
void finishSplash(QSplashScreen* splash, QWidget* mainWindow);
