#pragma once
// The keyboard as an X11 server tells it, over a connection of our own: the active XKB group's
// layout (from the rules names the server keeps, or the keymap's own name) and the locked Caps
// Lock modifier.
#include <QByteArray>
#include <cstdint>
#include <optional>

#include "platform/SystemKeyboard.h"

struct xcb_connection_t;

namespace Platform {

class X11Keyboard final : public KeyboardLayoutSource, public KeyboardState {
 public:
  // Connects to the display given, or to the one DISPLAY names.
  explicit X11Keyboard(const QByteArray& display = QByteArray());
  ~X11Keyboard() override;
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  bool isConnected() const { return connection_ != nullptr; }

  std::optional<QString> currentLayoutName() override;
  std::optional<QString> currentLayoutIdentifier() override;
  bool capsLockOn() override;

 private:
  struct Layout {
    QString layout;
    QString variant;
  };
  struct GroupState {
    int group = 0;
    bool capsLocked = false;
  };
  std::optional<GroupState> readState();
  std::optional<Layout> currentLayout();
  std::optional<Layout> layoutFromRulesNames(int group);
  std::optional<Layout> layoutFromKeymap(int group);
  bool open(const QByteArray& display);
  void disconnect();

  xcb_connection_t* connection_ = nullptr;
  int32_t deviceId_ = -1;
  uint32_t root_ = 0;
  uint32_t rulesNamesAtom_ = 0;
};

}  // namespace Platform
