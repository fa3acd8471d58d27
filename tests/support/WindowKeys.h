#pragma once
// Keys as the user types them into a window: to the control that has the keyboard focus, whose
// unused keys pass on to the window, or to the window itself when nothing in it has the focus.
#include <QTest>
#include <QWidget>

inline void typeKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* focused = window->focusWidget();
  QTest::keyClick(focused ? focused : window, key, modifiers);
}

// Shows the window and waits until it is the active window, as a window the user sees is.
inline bool showActive(QWidget* window) {
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}
