#pragma once
// The main window's part of the menu bar: its handlers and its enabling, registered with the
// router for one window. The work of each command is the window's own.
class MainWindow;

namespace MainWindowCommands {

// Registers the window's handlers and its enabling; they go when the window is destroyed.
void AddMenuHandlers(MainWindow& window);

// The window's enabling, run after the application's at every menu update. The editing items
// follow the typing area, not the keyboard focus.
void Event_EnableMenuItems(const MainWindow& window);

}  // namespace MainWindowCommands
