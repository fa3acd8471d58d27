#include "keyboard/KeyboardWindows.h"

#include "engine/typing/KeyboardLayoutWarning.h"
#include "keyboard/KeyboardPrefsWindow.h"
#include "platform/LinuxSettingsOpener.h"

namespace KeyboardWindows {
namespace {

class KeyboardPrefsWarning final : public Services::KeyboardLayoutWarning {
 public:
  void showKeyboardPrefsWindow() override { KeyboardPrefsWindow::ShowModal(); }
};

}  // namespace

void InstallLayoutWarning() {
  Services::setKeyboardLayoutWarning(std::make_shared<KeyboardPrefsWarning>());
}

void InstallKeyboardWindows() {
  InstallLayoutWarning();
  Platform::setSettingsOpener(std::make_shared<Platform::LinuxSettingsOpener>());
}

}  // namespace KeyboardWindows
