#pragma once
// The application's own menu commands and its part of every menu update. The leading underscore
// of the handlers' names is dropped: such names are reserved in C++.
class CommandRouter;

namespace AppMenuCommands {

// Preferences: the Preferences window for the open document or the defaults. False.
bool EditPreferences_Action();
// About: the About box (the splash window with Aboutme set; AboutWindow in the store edition),
// not modal. True.
bool FileAboutArabicKalvo_Action();
// New: a new empty document, only while no document is open, so a document whose save question
// was cancelled in the main window stays as it is. False.
bool FileNew_Action();
// Open: only while no document is open: the open dialog, then the chosen document. False.
bool Fileopen_Action();
// Reset settings: refused while the document has unsaved changes, else the reset dialog. False.
bool HelpResetArabicKalvo_Action();
// Quit: the application's one quit path (the windows may still refuse). True.
bool FileQuit_Action();
// The user guide. False.
bool HelpUserGuide_Action();

// The About box as the About command shows it (the main window's own About does the same).
void showAboutBox();

// The application's enabling: Reset and Preferences on, Dict View off, the platform mode's
// separators and shortcut, the document state, then the Windows menu. It catches its own errors
// ("Menu Engine-002"); the steps after a failure wait for the next update.
void Event_EnableMenuItems();

// Registers the six handlers, the Quit item's and the enabling with the router.
void ApplicationAddMenuHandlers(CommandRouter& router);

// The start-up's part: builds the bar, gives it to the application and the router, and registers
// the application's handlers. A window shows the bar with MenuBar1::instance().makeMenuBar().
void installApplicationMenus();

}  // namespace AppMenuCommands
