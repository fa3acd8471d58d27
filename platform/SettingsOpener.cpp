#include "platform/SettingsOpener.h"

namespace Platform {
namespace {

class NoSettingsOpener final : public SettingsOpener {
 public:
  bool openKeyboardSettings() override { return false; }
};

std::shared_ptr<SettingsOpener> installed;

}  // namespace

SettingsOpener& settingsOpener() {
  static NoSettingsOpener nothing;
  return installed ? *installed : nothing;
}

void setSettingsOpener(std::shared_ptr<SettingsOpener> opener) { installed = std::move(opener); }

}  // namespace Platform
