// The main window's menus and the binding of every command entry to its handler.
#include "commands/pagejobcommands.h"
#include "commands/report.h"
#include "model/document.h"
#include "persist/fileassociation.h"
#include "platform/desktopassociation.h"
#include "platform/desktopopener.h"
#include "ui/commandtables.h"
#include "ui/hinttracker.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

// Makes a plain entry and registers it under its name, which is how bind and the enabling code
// find it. Names must be unique across the menu bar and both popups: a second action of the same
// name would replace the first in m_actions.
QAction* MainWindow::makeAction(const MenuEntry& entry, QWidget* owner)
{
    auto* action = new QAction(QString::fromUtf8(entry.caption), owner);
    const QString name = QString::fromUtf8(entry.name);
    action->setObjectName(name);
    action->setProperty("helpContext", entry.helpContext);
    if (entry.hint)
        action->setStatusTip(QString::fromUtf8(entry.hint));
    // The shortcut works while the window is active, whichever of its controls has the focus.
    if (entry.shortcut) {
        action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    m_actions.insert(name, action);
    return action;
}

// Turns the flat entry table into nested menus by depth, so the order of the table matters: a
// depth 0 entry must come first, and depth 2 entries must follow the entry that opens their
// submenu. The hint tracker and the editor must exist before this runs, and bindCommands must come
// after it to find the actions.
void MainWindow::buildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(bar);
    m_hints->watchMenuBar(bar);

    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
    for (const MenuEntry& entry : mainMenuEntries()) {
        const QString name = QString::fromUtf8(entry.name);
        if (entry.depth == 0) {
            menu = bar->addMenu(QString::fromUtf8(entry.caption));
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menu->menuAction()->setProperty("helpContext", entry.helpContext);
            m_actions.insert(name, menu->menuAction());
            m_menus.insert(name, menu);
            m_hints->watchMenu(menu);
            // A submenu belongs to one top menu. Forgetting it here keeps later entries from
            // landing in the submenu of the menu before.
            submenu = nullptr;
            continue;
        }
        QMenu* target = entry.depth == 2 ? submenu : menu;
        // Separators share one name, so they are handled before anything is registered in
        // m_actions.
        if (name == QLatin1String("-")) {
            target->addSeparator();
            continue;
        }
        // The entries that open a submenu are told by name. A new submenu needs its name here too;
        // otherwise it becomes a plain command and its depth 2 entries go to whichever submenu was
        // opened last, or to none.
        const bool opensSubmenu = entry.depth == 1
            && (name == QLatin1String("Mcolorprint") || name == QLatin1String("Mfontprint")
                || name == QLatin1String("Mmode") || name == QLatin1String("Mmivro")
                || name == QLatin1String("Mmvfreg"));
        if (opensSubmenu) {
            submenu = target->addMenu(QString::fromUtf8(entry.caption));
            submenu->setObjectName(name);
            // The submenu's own action is registered like a command, so the whole submenu can be
            // found and switched off by its name.
            QAction* action = submenu->menuAction();
            action->setObjectName(name);
            action->setProperty("helpContext", entry.helpContext);
            if (entry.hint)
                action->setStatusTip(QString::fromUtf8(entry.hint));
            m_actions.insert(name, action);
            m_menus.insert(name, submenu);
            m_hints->watchMenu(submenu);
            continue;
        }
        target->addAction(makeAction(entry, this));
    }
    // Both names must be in the table, as the look-up result is used without a test.
    for (const char* name : {"Mmode0", "Mmode1"})
        m_actions.value(QString::fromUtf8(name))->setCheckable(true);

    // The enabled states are worked out each time the menu is about to open, so they need not
    // follow every change of selection or clipboard.
    connect(m_menus.value(QStringLiteral("Medit")), &QMenu::aboutToShow, this, &MainWindow::MeditClick);

    m_popup1 = buildPopup(QStringLiteral("PopupMenu1"), windowPopupEntries());
    m_popup2 = buildPopup(QStringLiteral("PopupMenu2"), editorPopupEntries());
    connect(m_popup2, &QMenu::aboutToShow, this, &MainWindow::PopupMenu2Popup);
    // With this policy the editor asks through a signal instead of showing its standard menu.
    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the position is given in viewport coordinates, so the viewport does the
    // mapping. With its corner at 100, 200 on the screen, a click at 10, 20 opens the menu at 110,
    // 220.
    connect(m_memo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popup2->popup(m_memo->viewport()->mapToGlobal(pos)); });
}

// The menu owns its actions, yet they are registered in the same m_actions as the menu bar's,
// which is why the popup entries need names of their own, such as Cut1 beside Mcut.
QMenu* MainWindow::buildPopup(const QString& name, const QList<MenuEntry>& entries)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (const MenuEntry& entry : entries) {
        if (QLatin1String(entry.name) == QLatin1String("-"))
            menu->addSeparator();
        else
            menu->addAction(makeAction(entry, menu));
    }
    m_hints->watchMenu(menu);
    m_menus.insert(name, menu);
    return menu;
}

// Looks for the name among the actions first, then the tool buttons, then the other buttons of the
// window, and connects the first match only. Binding a name twice makes both handlers run. The
// name is listed as bound even when no control has been found yet.
void MainWindow::bind(const QString& name, std::function<void()> handler)
{
    m_boundCommands.append(name);
    if (QAction* action = m_actions.value(name)) {
        // The lambda takes no argument, so the checked state the signal carries is dropped; the
        // same goes for the buttons below.
        connect(action, &QAction::triggered, this, [handler] { handler(); });
        return;
    }
    if (QToolButton* button = m_toolButtons.value(name)) {
        connect(button, &QToolButton::clicked, this, [handler] { handler(); });
        return;
    }
    // A button on a page not built yet cannot be found, so its handler is kept with the name until
    // the page exists.
    if (auto* button = findChild<QAbstractButton*>(name))
        connect(button, &QAbstractButton::clicked, this, [handler] { handler(); });
    else
        m_pageButtonHandlers.append({name, std::move(handler)});
}

// Searches in the same order as bind, but accepts any widget at the end. A name found nowhere is
// still listed as not connected, and nothing is switched off for it.
void MainWindow::disableUnbuilt(const QStringList& names)
{
    m_unconnectedCommands += names;
    for (const QString& name : names) {
        if (QAction* action = m_actions.value(name))
            action->setEnabled(false);
        else if (QToolButton* button = m_toolButtons.value(name))
            button->setEnabled(false);
        else if (auto* widget = findChild<QWidget*>(name))
            widget->setEnabled(false);
    }
}

// Connects commands to handlers, with one handler shared by the tool button, menu entry and popup
// entry of the same command. It must run once, after the menus and tool buttons are made: run
// earlier, the names would not be found and their handlers would be put aside as page buttons.
void MainWindow::bindCommands()
{
    const auto bindAll = [this](const QStringList& names, const std::function<void()>& handler) {
        for (const QString& name : names)
            bind(name, handler);
    };
    const auto L = [](std::initializer_list<const char*> names) {
        QStringList list;
        for (const char* n : names)
            list.append(QString::fromUtf8(n));
        return list;
    };

    // The window's own commands.
    bindAll(L({"SBmode0", "SBmode1", "Mmode0", "Mmode1"}), [this] { Mmode0Click(); });
    // Draws at once and does not wait for pending events, unlike scheduleRenderPreview.
    bindAll(L({"SBrepaint", "KR1", "Button1"}), [this] { RenderPreview(); });
    bindAll(L({"SBhelp", "Mcontents"}), [this] { McontentsClick(); });
    bind(QStringLiteral("Mkeyword"), [this] { MkeywordClick(); });
    bind(QStringLiteral("Muse"), [this] { MuseClick(); });
    bind(QStringLiteral("Mtesora"), [this] { MtesoraClick(); });
    bind(QStringLiteral("Mversion"), [this] { MversionClick(); });
    bindAll(L({"SBexit", "Mexit", "KX1", "Bclose"}), [this] { MexitClick(); });

    bindAll(L({"SBprint", "Bprint", "KP1", "KP3", "KP5"}), [this] { BprintClick(); });
    // Lets the core start its print jobs through the window's runPrintJob, so they show their
    // progress and count among the jobs a close waits for. Each handler keeps its own copy of the
    // runner, as this local is gone when the function returns.
    const PrintJobRunner runJob = [this](const auto& job) { return runPrintJob(job); };
    bind(QStringLiteral("MtilePrint"), [this, runJob] { ::MtilePrintClick(*m_doc, runJob); });
    bind(QStringLiteral("MlistPrint"), [this, runJob] { ::MlistPrintClick(*m_doc, runJob); });
    bind(QStringLiteral("McolorprintP"), [this] { McolorprintClick(); });
    bind(QStringLiteral("McolorprintD"), [this] { McolorprintDClick(); });
    bind(QStringLiteral("MfontprintP"), [this] { MfontprintClick(); });
    bind(QStringLiteral("MfontprintD"), [this] { MfontprintDClick(); });

    // The editor commands.
    bindAll(L({"SBcut", "Mcut", "Cut1"}), [this] { McutClick(); });
    // The names share a handler but not their enabled state: MeditClick sets it for Mcopy and
    // PopupMenu2Popup for N12, and neither touches SBcopy.
    bindAll(L({"SBcopy", "Mcopy", "N12"}), [this] { McopyClick(); });
    bindAll(L({"SBpast", "Mpast", "Paste1"}), [this] { MpastClick(); });
    bindAll(L({"SBdelete", "Mdelete", "N15"}), [this] { MdeleteClick(); });
    bindAll(L({"SBlinecopy", "Mliecopy", "N21"}), [this] { MliecopyClick(); });
    bindAll(L({"SBlinepast", "Mlinepast", "N22"}), [this] { MlinepastClick(); });
    bindAll(L({"SBlinedelete", "Mlinedelete", "N23"}), [this] { MlinedeleteClick(); });
    bind(QStringLiteral("SBtop"), [this] { SBtopClick(); });
    bind(QStringLiteral("SBbottom"), [this] { SBbottomClick(); });
    // While showDocumentText fills the editor the flag is set and changes are not passed on, so
    // Memo1Change hears only of changes made outside a fill.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showingText)
            Memo1Change();
    });
    // This has no such guard, so a caret moved by a fill updates the status too.
    connect(m_memo, &QPlainTextEdit::cursorPositionChanged, this, &MainWindow::UpdateEditorStatus);

    // The file commands. The context menu's "閉じる" closes, as its caption says.
    bindAll(L({"SBnew", "Mnew", "KN1"}), [this] { MnewClick(); });
    bindAll(L({"SBopen", "Mopen", "KO1"}), [this] { MopenClick(); });
    bindAll(L({"Mclose", "KC1"}), [this] { McloseClick(); });
    bindAll(L({"SBsave", "Msave"}), [this] { MsaveClick(); });
    bindAll(L({"SBsaveas", "Msaveas"}), [this] { MsaveasClick(); });
    bindAll(L({"SBmvfread", "Mmvfread", "KM1"}), [this] { MmvfreadClick(); });
    bindAll(L({"SBopen2", "MTopen", "KK1"}), [this] { MTopenClick(); });
    bindAll(L({"SBsaveas2", "MTsave", "KW1"}), [this] { MTsaveClick(); });
    bindAll(L({"SBdeleteall", "Mdeleteall", "N18"}), [this] { MdeleteallClick(); });

    // The settings report in the configuration folder.
    bind(QStringLiteral("MmivroMake"), [this] { MmivroMakeClick(*m_doc); });
    // The opener lives only for this call, so the command must be done with it when it returns.
    bind(QStringLiteral("MmivroShow"), [this] {
        SystemDesktopOpener opener;
        MmivroShowClick(*m_doc, opener);
    });

    // The desktop opens settings files with this program.
    bind(QStringLiteral("MmvfKanren"), [this] { MmvfKanrenClick(*m_dialogs, DesktopAssociation()); });

    // For the line page this binds only the tool buttons; the controls on the page are connected
    // by bindLinePageControls once they exist.
    bindPanels();
    bindLinePage();
    bindRangePage();
}
