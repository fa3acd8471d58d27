#pragma once
// The menus of the menu bar as data: every menu and item with its name, caption, shortcut text,
// AutoEnable and kind, in the order they are added. Everything fixed about the menus is here;
// what changes at run time is set by the enabling pass.
#include <QKeySequence>
#include <QString>
#include <vector>

enum class MenuItemKind {
  Plain,      // MenuItem
  Quit,       // QuitMenuItem
  Prefs,      // PrefsMenuItem
  AppleMenu,  // AppleMenuItem: the application menu on a Mac; stays in place here
};

struct MenuItemRow {
  const char* name;
  const char* caption;   // "-" makes a separator
  const char* shortcut;  // "" for none
  bool autoEnable;
  MenuItemKind kind;
};

struct MenuRow {
  const char* name;
  const char* caption;
  std::vector<MenuItemRow> items;
};

namespace MenuTable {

// File, Edit, Keyboards, Windows and Help, each with its items in display order.
const std::vector<MenuRow>& menus();

// The key combination of a shortcut text: "Cmd" is the menu-shortcut modifier (Ctrl here),
// "Shift" adds Shift, the last part is the key; a single character alone means Ctrl + that key.
// Empty for an empty or unreadable text.
QKeySequence shortcutFromText(const QString& text);

}  // namespace MenuTable
