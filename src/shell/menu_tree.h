// The main menu: every menu and item with its name, caption, shortcut and
// status text, built from one table.
#pragma once

#include <map>
#include <span>
#include <string>

class QAction;
class QMenu;
class QMenuBar;

namespace bildax::shell {

enum class MenuLevel {
    Menu,    // a menu of the menu bar
    Item,    // an item of that menu; a submenu when SubItem rows follow it
    SubItem, // an item of the submenu above
};

struct MenuEntry {
    MenuLevel level;
    const char* name;     // nullptr: a separator
    const char* caption;  // "&" marks the underlined letter
    const char* shortcut; // key sequence in portable form ("Ctrl+Z"); "" for none
    const char* hint;     // status text
    bool visible = true;
};

std::span<const MenuEntry> mainMenuTable();

struct MenuTree {
    // Every item by name; a menu's and a submenu's own item too.
    std::map<std::string, QAction*, std::less<>> actions;
    std::map<std::string, QMenu*, std::less<>> menus;
};

MenuTree buildMainMenu(QMenuBar& bar);

} // namespace bildax::shell
