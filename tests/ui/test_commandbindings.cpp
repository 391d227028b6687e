#include "tests/support/testwindow.h"
#include "ui/commandtables.h"

#include <QMenu>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Every name of the command tables that stands for a command: separators,
// menus of the menu bar and entries that open a submenu are none.
QStringList commandNames(MainWindow& window)
{
    QStringList names;
    for (const QList<ToolButtonEntry>* buttons : {&mainToolButtons(), &textToolButtons()}) {
        for (const ToolButtonEntry& e : *buttons)
            names.append(QString::fromUtf8(e.name));
    }
    for (const QList<MenuEntry>* menu : {&mainMenuEntries(), &windowPopupEntries(), &editorPopupEntries()}) {
        for (const MenuEntry& e : *menu) {
            const QString name = QString::fromUtf8(e.name);
            const bool menuOfTheBar = menu == &mainMenuEntries() && e.depth == 0;
            if (name != QLatin1String("-") && !menuOfTheBar && !window.findChild<QMenu*>(name))
                names.append(name);
        }
    }
    return names;
}

} // namespace

TEST(CommandBindings, EveryCommandIsBoundOrListedAsNotConnectedYet)
{
    TestWindow w(false);
    const QSet<QString> bound(w->boundCommands().begin(), w->boundCommands().end());
    const QSet<QString> unconnected(w->unconnectedCommands().begin(), w->unconnectedCommands().end());
    for (const QString& name : commandNames(*w)) {
        EXPECT_TRUE(bound.contains(name) || unconnected.contains(name)) << name.toStdString();
        EXPECT_FALSE(bound.contains(name) && unconnected.contains(name)) << name.toStdString();
    }
}

TEST(CommandBindings, EveryNameTheWindowBindsIsAControl)
{
    TestWindow w(false);
    w->buildAllPages();
    // A misspelt name binds nothing: it must name an entry or a control.
    for (const QStringList* names : {&w->boundCommands(), &w->unconnectedCommands()}) {
        for (const QString& name : *names)
            EXPECT_TRUE(w->action(name) || w->toolButton(name) || w->findChild<QWidget*>(name))
                << name.toStdString();
    }
}
