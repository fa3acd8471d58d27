#pragma once
// Showing a window in front of the window it belongs to. Header only, and nothing of the widgets:
// the calls on the window and its owner are made where a window class uses it (which includes
// <QWindow> for the tie).

// Shows, raises and activates the window.
template <typename Window>
void showAndActivate(Window& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

// Ties the window to its owner (its transient parent), so that the window manager keeps it in
// front of the owner, then shows, raises and activates it. The window system reads the tie when
// a window is shown, so a window already on screen that gets a new owner is shown anew. Without
// an owner, or before the owner has a native window, the window stands alone.
template <typename Window, typename Owner>
void showInFrontOf(Window& window, const Owner* owner) {
  if (owner && owner->windowHandle()) {
    window.winId();
    if (window.windowHandle()->transientParent() != owner->windowHandle()) {
      if (window.isVisible()) window.hide();
      window.windowHandle()->setTransientParent(owner->windowHandle());
    }
  }
  showAndActivate(window);
}
