#pragma once
// What the Preferences window decides without widgets: the limits of the display size, whether a
// save is announced, and the settings as they were when the window opened, for Cancel.
#include <QString>
#include <cstdint>
#include <optional>

#include "storage/settings/SettingsDict.h"

namespace PreferencesRules {

inline constexpr int32_t SmallestDisplaySize = 12;
inline constexpr int32_t LargestDisplaySize = 100;
inline constexpr char DisplaySizeKey[] = "DisplayFontSizeField";
inline constexpr char SavedAsDefaultMessage[] = "Preferences Saved as Default";

// A point size inside 12 .. 100, both limits included.
int32_t clampDisplaySize(int32_t size);

// Keeps the size stored in the live preferences inside the limits (an absent or unreadable size
// reads as 0 and becomes 12). Nothing happens without a dictionary.
void clampStoredDisplaySize();

// A save that returned True is announced only when it really wrote: while settings are not
// being saved the save routines return True without writing.
bool announcesSave(bool saved);
// "Preferences Saved as Default": information, not a warning.
void announceSavedAsDefault();

// The live preferences and the weekly-check local setting as they stood when taken. The bound
// controls write every change at once, so Cancel puts these back. The selected tab is the
// window's place, not a setting, and is kept.
class SettingsSnapshot {
 public:
  void take();
  // Puts the taken values back into the live dictionaries, in place (holders of the
  // dictionaries keep seeing them). Nothing happens when nothing was taken.
  void restore() const;

 private:
  bool taken_ = false;
  std::optional<SettingsDict> preferences_;
  std::optional<SettingValue> weeklyCheck_;  // none: the key was absent
};

}  // namespace PreferencesRules
