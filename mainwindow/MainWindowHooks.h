#pragma once
// What the main window asks of windows and modules that stand above it or come later: the
// program sets each at start-up. An unset hook does nothing.
#include <functional>

namespace MainWindowHooks {

struct Hooks {
  // The Keyboard Assistant, shown without waiting.
  std::function<void()> showKeyboardWindow;
  // The Windows-mode keyboard notice, shown modally.
  std::function<void()> showWindowsKeyboardNotice;
  // The Preferences window through the application (it refreshes the main window afterwards).
  std::function<void()> openGlobalPreferences;
  // Prepares the drawing application for pasted Arabic.
  std::function<void()> enableIllustrator;
  // The application's quit sequence: it asks every window, then ends the program.
  std::function<void()> requestQuit;
};

Hooks& hooks();

}  // namespace MainWindowHooks
