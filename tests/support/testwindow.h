#pragma once

#include "tests/support/laststatedir.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testprinter.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <memory>

// The main window on a test printer (A4 landscape at 600 dpi) with scripted
// dialogs and a configuration folder of its own, shown on the offscreen screen.
struct TestWindow
{
    // The window writes its last state when it closes.
    LastStateDir lastState;
    TestPrinter printer;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;

    // fonts: the printer's faces, three Gothic ones unless given.
    explicit TestWindow(bool show = true, const QStringList& fonts = {})
    {
        printer.setA4At600();
        printer.setOrientation(QPageLayout::Landscape);
        printer.setFonts(fonts.isEmpty()
                             ? QStringList{QStringLiteral("@ＭＳ ゴシック"), QStringLiteral("ＭＳ ゴシック"),
                                           QStringLiteral("IPAGothic")}
                             : fonts);
        window = std::make_unique<MainWindow>(printer, &dialogs);
        if (show) {
            window->resize(820, 560);
            window->show();
            QApplication::processEvents();
        }
    }

    MainWindow& operator*() { return *window; }
    MainWindow* operator->() { return window.get(); }
    QAction* action(const char* name) { return window->action(QString::fromUtf8(name)); }
    QToolButton* button(const char* name) { return window->toolButton(QString::fromUtf8(name)); }
    // A control by name; the settings pages are built first (the window
    // builds each when it is first shown).
    template <typename W = QWidget> W* child(const char* name)
    {
        window->buildAllPages();
        return window->findChild<W*>(QString::fromUtf8(name));
    }
};
