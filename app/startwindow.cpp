#include "app/startwindow.h"

#include "model/document.h"
#include "platform/cups/systemprinter.h"
#include "ui/mainwindow.h"
#include "ui/splash.h"

#include <QApplication>
#include <QSplashScreen>
#include <QTimer>

namespace {

// Set in the environment, the window is drawn into this picture once it is up
// and the program ends: a look at the window without a desktop.
void grabWhenShown(QWidget& window, const QString& path)
{
    QTimer::singleShot(500, &window, [&window, path] {
        window.grab().save(path);
        window.close();
    });
}

} // namespace

int startWindow(const QString& file)
{
    Q_UNUSED(file);
    QSplashScreen* splash = showSplash();

    SystemPrinter printer;
    MainWindow window(printer);

    const QString screenshot = qEnvironmentVariable("MIVRO_SCREENSHOT");
    if (!screenshot.isEmpty())
        window.resize(820, 560);
    window.show();
    splash->finish(&window);
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    window.RenderPreview();
    if (!screenshot.isEmpty())
        grabWhenShown(window, screenshot);
    return QApplication::exec();
}
