#pragma once
// What the desktop tells about the keyboard: the name of the current layout and the Caps Lock
// state. The program asks the installed source; tests install doubles. Where the desktop tells
// nothing (Wayland, offscreen), the layout is unknown and Caps Lock reads as off, so no key is
// ever refused because of what cannot be read.
#include <QString>
#include <memory>
#include <optional>

namespace Platform {

class KeyboardLayoutSource {
 public:
  virtual ~KeyboardLayoutSource() = default;
  // The layout's name in the Mac form: "U.S." for the plain U.S. layout. None when unknown.
  virtual std::optional<QString> currentLayoutName() = 0;
  // The Windows-style layout identifier: "00000409" for the plain U.S. layout. None when unknown.
  virtual std::optional<QString> currentLayoutIdentifier() = 0;
};

class KeyboardState {
 public:
  virtual ~KeyboardState() = default;
  virtual bool capsLockOn() = 0;  // false when unknown
};

// The installed sources. Until one is installed, the X11 layer serves when the program runs on
// X11, and a source that knows nothing serves everywhere else; the choice is made on first use,
// which must come after the application object exists.
KeyboardLayoutSource& keyboardLayout();
void setKeyboardLayoutSource(std::shared_ptr<KeyboardLayoutSource> source);
KeyboardState& keyboardState();
void setKeyboardState(std::shared_ptr<KeyboardState> state);

// The Mac-form name and the Windows-style identifier of an XKB layout and variant: "us" without
// a variant is "U.S." / "00000409"; anything else keeps its XKB form ("ara", "ara(mac)").
QString macLayoutName(const QString& layout, const QString& variant);
QString windowsLayoutIdentifier(const QString& layout, const QString& variant);

}  // namespace Platform
