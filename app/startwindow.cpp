#include "app/startwindow.h"

#include "model/document.h"
#include "platform/testprinter.h"
#include "ui/mainwindow.h"
#include "ui/splash.h"

#include <QApplication>
#include <QFontDatabase>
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

int startWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mivro"));
    QSplashScreen* splash = showSplash();

    // Until the system printers are wired in, the window measures on an A4
    // sheet at 600 dpi with the fonts of this machine.
    TestPrinter printer;
    printer.setA4At600();
    printer.setOrientation(QPageLayout::Landscape);
    printer.setFonts(QFontDatabase::families());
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
    return app.exec();
}
