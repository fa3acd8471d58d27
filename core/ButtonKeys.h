#pragma once
// The keys of a window's buttons: Return and Enter (the keypad's) press its default button, Escape
// presses its cancel button or, in a window without one, closes it as its close box does; the
// keyboard focus starts on the default button, so that a Space meant for it presses it rather
// than whatever control comes first. Header only, and nothing of the widgets: the window class
// calls these from its constructor and its keyPressEvent, which sees the keys its focused control
// leaves (a button takes its own Return and Space, a check box only Space).
#include <QtCore/qnamespace.h>

namespace ButtonKeys {

enum class Role { None, Default, Cancel };

// The button role a key stands for: only without modifiers, the keypad's flag aside.
constexpr Role roleOf(int key, Qt::KeyboardModifiers modifiers) {
  if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier) return Role::None;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return Role::Default;
  if (key == Qt::Key_Escape) return Role::Cancel;
  return Role::None;
}

// Makes the button the window's default and gives it the focus the window starts with.
template <typename Button>
void startOnDefault(Button& button) {
  button.setDefault(true);
  button.setFocus(Qt::OtherFocusReason);
}

// For the window's keyPressEvent: true when the key was the window's, whether or not its button
// could be pressed (a disabled button keeps its key from the window behind). Without a default
// button Return and Enter are left to the caller; without a cancel button Escape closes `window`.
template <typename Button, typename Window, typename KeyEvent>
bool answer(Window& window, const KeyEvent& event, Button* defaultButton, Button* cancelButton) {
  switch (roleOf(event.key(), event.modifiers())) {
    case Role::Default:
      if (!defaultButton) return false;
      if (defaultButton->isEnabled()) defaultButton->click();
      return true;
    case Role::Cancel:
      if (!cancelButton)
        window.close();
      else if (cancelButton->isEnabled())
        cancelButton->click();
      return true;
    case Role::None: return false;
  }
  return false;
}

}  // namespace ButtonKeys
