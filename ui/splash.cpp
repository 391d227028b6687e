/*
 * Paints the start picture, shows it in a splash window and closes that window when the main
 * window is on the screen. showSplash comes first and returns a window that deletes itself on
 * closing, so its pointer must not be used after finishSplash. Unless it can close at once,
 * finishSplash leaves the closing to an event filter on the main window and a one-second timer;
 * the later of the two finds nothing left to close.
 */
#include "ui/splash.h"

#include "platform/fontlist.h"
#include "ui/icons.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>
#include <QWindow>

namespace {

// Each pass draws a one-pixel ring one pixel further in, so width 3 gives insets 0, 1 and 2;
// swapping the two colours turns raised into lowered.
void bevel(QPainter& p, const QRect& r, int width, bool lowered)
{
    const QColor light(0x80, 0x80, 0xff);
    const QColor dark(0x00, 0x00, 0x60);
    for (int i = 0; i < width; ++i) {
        const QRect e = r.adjusted(i, i, -i - 1, -i - 1);
        p.setPen(lowered ? dark : light);
        p.drawLine(e.topLeft(), e.topRight());
        p.drawLine(e.topLeft(), e.bottomLeft());
        p.setPen(lowered ? light : dark);
        p.drawLine(e.bottomLeft(), e.bottomRight());
        p.drawLine(e.topRight(), e.bottomRight());
    }
}

// Closes the splash after the main window has handled its first expose (and
// so painted itself), then goes.
class SplashCloser : public QObject
{
public:
    SplashCloser(QSplashScreen* splash, QWindow* window)
        : QObject(window)
        , m_splash(splash)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Expose also arrives when a window stops being visible, hence the isExposed check.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(object)->isExposed()) {
            object->removeEventFilter(this);
            // Queued: the window paints on this very event.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_splash)
                        m_splash->close();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Null once the splash is deleted, as when the timer closed it first.
    QPointer<QSplashScreen> m_splash;
};

} // namespace

QPixmap splashPicture(qreal devicePixelRatio)
{
    const QSize size(292, 203);
    // The drawing below keeps to 292 by 203 units at any ratio; at ratio 2 the pixmap holds 584 by
    // 406 pixels.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    const QColor blue(0x00, 0x00, 0xc0);
    pixmap.fill(blue);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    bevel(p, QRect(QPoint(0, 0), size), 3, true);

    // The banner with its picture and the maker's line.
    const QRect banner(8, 8, 277, 49);
    p.fillRect(banner, QColor(0x00, 0x00, 0xa0));
    bevel(p, banner, 1, true);
    QLinearGradient band(12, 12, 152, 53);
    band.setColorAt(0, QColor(0x40, 0x90, 0xff));
    band.setColorAt(1, QColor(0x00, 0x00, 0xa0));
    p.fillRect(QRect(12, 12, 140, 41), band);

    QFont font(installedFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(150, 26, 130, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("ソフトウェアライブラリ"));

    // The program's picture in its small panel.
    const QRect iconPanel(16, 72, 49, 49);
    p.fillRect(iconPanel, QColor(0xc0, 0xc0, 0xc0));
    bevel(p, iconPanel, 1, false);
    programIcon("mivro").paint(&p, iconPanel.adjusted(1, 1, -1, -1));

    // The bevels above changed the pen; the labels are white.
    font.setPixelSize(19);
    p.setFont(font);
    p.setPen(Qt::white);
    // The point is on the text's baseline, so the font's 19 pixels are added to the top: 72 + 19 =
    // 91.
    p.drawText(QPoint(87, 72 + 19), QStringLiteral("Mivro"));
    p.drawText(QPoint(189, 116 + 19), QStringLiteral("Ver. 4.3"));
    p.end();
    return pixmap;
}

QSplashScreen* showSplash()
{
    // Not taken back here: WidgetDialogs::setBusy(false) clears it with any other override cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    auto* splash = new QSplashScreen(splashPicture(ratio), Qt::WindowStaysOnTopHint);
    splash->setObjectName(QStringLiteral("Form3"));
    splash->setAttribute(Qt::WA_DeleteOnClose);
    if (screen) {
        QRect r = splash->geometry();
        r.moveCenter(screen->availableGeometry().center());
        splash->move(r.topLeft());
    }
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();
    return splash;
}

void finishSplash(QSplashScreen* splash, QWidget* mainWindow)
{
    // QSplashScreen::finish waits for the main window in a loop that sleeps
    // 10 ms after every turn, the turn that painted the window included.
    QWindow* window = mainWindow->windowHandle();
    // Without a window handle there is nothing to watch, and a window already exposed may send no
    // further expose.
    if (!window || window->isExposed()) {
        splash->close();
        return;
    }
    new SplashCloser(splash, window);
    // With the splash as its context the timer is dropped if the splash is deleted earlier.
    QTimer::singleShot(1000, splash, &QWidget::close);
}
