#pragma once

#include <QList>

// The command entries of the main window as data: every tool button and menu
// entry with its name, caption, hints, shortcut and help context. The window
// builds its tool bars and menus from these tables and binds the handlers by
// name.

struct ToolButtonEntry
{
    const char* name;
    int x;
    const char* shortHint; // the tooltip
    const char* longHint; // the status bar text
    int group; // 0: a plain button; otherwise a toggle button of that group
    const char* themeIcon; // freedesktop icon name, or nullptr where none fits
    const char* iconFile; // the program's own picture, under :/mivro/icons/
};

// The main tool bar PanelT, left to right.
const QList<ToolButtonEntry>& mainToolButtons();
// The tool bar PanelN1T of the text page.
const QList<ToolButtonEntry>& textToolButtons();

struct MenuEntry
{
    // 0: a menu of the menu bar (or, in a context menu, an item); 1: an item
    // of that menu; 2: an item of the submenu that the last depth-1 entry opens.
    int depth;
    const char* name; // "-" is a separator
    const char* caption;
    int helpContext;
    const char* hint;
    const char* shortcut;
};

const QList<MenuEntry>& mainMenuEntries();
// The window's context menu PopupMenu1 and the editor's PopupMenu2 (depth 0 only).
const QList<MenuEntry>& windowPopupEntries();
const QList<MenuEntry>& editorPopupEntries();
