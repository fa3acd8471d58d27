#pragma once
// The warning shown when the system keyboard layout is not the one the key tables assume. The
// keyboard-layout window installs itself here; until it does, the warning is a message alert.
#include <memory>

namespace Services {

class KeyboardLayoutWarning {
 public:
  virtual ~KeyboardLayoutWarning() = default;
  // Shows the warning modally and returns once the user has closed it.
  virtual void showKeyboardPrefsWindow() = 0;
};

KeyboardLayoutWarning& keyboardLayoutWarning();
void setKeyboardLayoutWarning(std::shared_ptr<KeyboardLayoutWarning> warning);

}  // namespace Services
