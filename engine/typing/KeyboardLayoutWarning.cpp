/*
 * Keeps the warning that is shown when the layout is wrong. While none is installed, or after a
 * null one is installed, a static fallback shows a caution alert instead.
 */
#include "engine/typing/KeyboardLayoutWarning.h"

#include "core/MessageService.h"

namespace Services {
namespace {

class AlertLayoutWarning final : public KeyboardLayoutWarning {
 public:
  void showKeyboardPrefsWindow() override {
    messages().alert(QStringLiteral("The current keyboard layout is not the U.S. layout."),
                     QStringLiteral("Arabic Kalvo types Arabic from the keys of the U.S. "
                                    "keyboard layout. Please switch the system keyboard layout "
                                    "to U.S. (English) and type again."),
                     AlertIcon::Caution);
  }
};

std::shared_ptr<KeyboardLayoutWarning> installed;

}  // namespace

KeyboardLayoutWarning& keyboardLayoutWarning() {
  static AlertLayoutWarning fallback;
  // The shared pointer in installed keeps the installed warning alive until it is replaced.
  return installed ? *installed : fallback;
}

void setKeyboardLayoutWarning(std::shared_ptr<KeyboardLayoutWarning> warning) {
  installed = std::move(warning);
}

}  // namespace Services
