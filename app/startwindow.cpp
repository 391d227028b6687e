#include "app/startwindow.h"

#include "app/earlystart.h"
#include "model/document.h"
#include "platform/cups/systemprinter.h"
#include "platform/desktopentry.h"
#include "ui/icons.h"
#include "ui/mainwindow.h"
#include "ui/splash.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSplashScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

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

// Every text of the program is Japanese; Qt's own dialogs (files, colours,
// fonts, printing) should be too, whatever the desktop's language.
void installQtTranslations()
{
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

} // namespace

int startWindow(const QString& file, EarlyStart& early)
{
    installQtTranslations();
    // The desktop finds the program's entry, and so its name and icon, for
    // its windows; every window and dialog carries the program's icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopIds::appId));
    QApplication::setWindowIcon(programIcon("mivro"));
    QSplashScreen* splash = showSplash();

    SystemPrinter printer(early.takePrinters());
    MainWindow window(printer);
    // The last state, or the file named on the command line, with the
    // window's place and size; the first drawing; the end of the wait cursor.
    window.FormCreate(file);

    const QString screenshot = qEnvironmentVariable("MIVRO_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        window.resize(820, 560);
        // The settings page in front in the picture ("TS2" …).
        const QString pageName = qEnvironmentVariable("MIVRO_SCREENSHOT_PAGE");
        if (QWidget* page = pageName.isEmpty() ? nullptr : window.findChild<QWidget*>(pageName))
            window.pageControl()->setCurrentWidget(page);
    }
    window.show();
    finishSplash(splash, &window);
    if (!screenshot.isEmpty())
        grabWhenShown(window, screenshot);
    return QApplication::exec();
}
