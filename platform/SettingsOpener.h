#pragma once
// Opens the desktop's own keyboard settings, where the user picks the system keyboard layout.
// The keyboard windows ask the installed opener; the program installs the Linux one at start-up
// and tests install a recorder. Until one is installed nothing is opened, so no test and no
// stray call can start a program on the user's desktop.
#include <memory>

namespace Platform {

class SettingsOpener {
 public:
  virtual ~SettingsOpener() = default;
  // Starts the keyboard settings and returns at once; false when nothing could be started. The
  // windows do not examine the result: a desktop without such a program simply opens nothing.
  virtual bool openKeyboardSettings() = 0;
};

SettingsOpener& settingsOpener();
void setSettingsOpener(std::shared_ptr<SettingsOpener> opener);

}  // namespace Platform
