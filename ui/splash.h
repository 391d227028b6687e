#pragma once

#include <QPixmap>

class QSplashScreen;

// The splash window TForm3's picture.
QPixmap splashPicture(qreal devicePixelRatio);
// Shows the splash window centred on the screen, painted at once, with the
// wait cursor; the caller finishes it once the main window is up.
QSplashScreen* showSplash();
