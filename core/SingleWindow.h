#pragma once
// The one instance of a window class: a window that closes is destroyed (WA_DeleteOnClose) and
// the next use makes a fresh one. Header only, and nothing of the widgets: the calls on Window
// are made where a window class uses it.
#include <QPointer>

template <typename Window>
class SingleWindow {
 public:
  // The open window; null when none is open.
  static Window* existing() { return slot(); }
  // The open window, or a new one from make() when none is open. A window whose constructor is
  // private passes a lambda written in its own member function.
  template <typename Make>
  static Window* instance(Make make) {
    if (!slot()) slot() = make();
    return slot();
  }
  // Brings the open window to the front; false when none is open and visible.
  static bool raiseOpen() {
    Window* open = existing();
    if (!open || !open->isVisible()) return false;
    open->raise();
    open->activateWindow();
    return true;
  }

 private:
  static QPointer<Window>& slot() {
    static QPointer<Window> window;
    return window;
  }
};
