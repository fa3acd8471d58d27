#pragma once
// Whether the left Shift key alone is down. Qt's modifiers do not tell the two Shift keys apart,
// so on X11 the key events' native key symbols are watched by an application event filter; where
// the desktop gives no symbols, any Shift counts. Tests install a double.
#include <QObject>
#include <memory>

namespace Platform {

class LeftShiftKey {
 public:
  virtual ~LeftShiftKey() = default;
  virtual bool leftShiftDown() = 0;
};

// Follows XK_Shift_L presses and releases seen by the application. It starts watching when made
// and stops when destroyed; it must be made after the application object.
class X11LeftShiftTracker final : public QObject, public LeftShiftKey {
 public:
  X11LeftShiftTracker();
  ~X11LeftShiftTracker() override;
  bool leftShiftDown() override { return down_; }

  // The native key symbol of the left Shift key.
  static constexpr quint32 kLeftShiftSymbol = 0xFFE1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool down_ = false;
};

// Any Shift key, from the live modifier state: the best answer without native symbols.
class ModifierShiftKey final : public LeftShiftKey {
 public:
  bool leftShiftDown() override;
};

// The installed layer; until one is installed, the X11 tracker serves on X11 and the modifier
// state elsewhere. The choice is made on first use, after the application object exists.
LeftShiftKey& leftShiftKey();
void setLeftShiftKey(std::shared_ptr<LeftShiftKey> key);

}  // namespace Platform
