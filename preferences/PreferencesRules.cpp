#include "preferences/PreferencesRules.h"

#include <algorithm>

#include "core/Globals.h"
#include "core/MessageService.h"
#include "storage/preferences/LocalSettingDefaults.h"
#include "storage/settings/JobGlobals.h"

namespace PreferencesRules {

int32_t clampDisplaySize(int32_t size) {
  return std::clamp(size, SmallestDisplaySize, LargestDisplaySize);
}

void clampStoredDisplaySize() {
  if (!JobGlobals::Preferences) return;
  const QString key = QString::fromLatin1(DisplaySizeKey);
  const int32_t stored = SettingConvert::toInt32(JobGlobals::Preferences->value(key));
  JobGlobals::Preferences->set(key, clampDisplaySize(stored));
}

bool announcesSave(bool saved) { return saved && !Globals::DoNotSaveSettings; }

void announceSavedAsDefault() {
  const QString message = QString::fromLatin1(SavedAsDefaultMessage);
  // The Windows mode pads its messages as every other alert of the program does.
  const bool padded = !Globals::TargetMacOSMode;
  Services::messages().alert(padded ? Globals::PaddCharectors(message, 60) : message,
                             padded ? Globals::PaddCharectors(QString(), 60) : QString(),
                             Services::AlertIcon::Note);
}

void SettingsSnapshot::take() {
  taken_ = true;
  preferences_.reset();
  weeklyCheck_.reset();
  if (JobGlobals::Preferences) preferences_ = *JobGlobals::Preferences;
  const QString key = QString::fromLatin1(LocalSettingDefaults::WeeklyUpdateCheckKey);
  if (JobGlobals::LocalSettings && JobGlobals::LocalSettings->hasKey(key))
    weeklyCheck_ = JobGlobals::LocalSettings->value(key);
}

void SettingsSnapshot::restore() const {
  if (!taken_) return;
  if (preferences_ && JobGlobals::Preferences) *JobGlobals::Preferences = *preferences_;
  if (!JobGlobals::LocalSettings) return;
  const QString key = QString::fromLatin1(LocalSettingDefaults::WeeklyUpdateCheckKey);
  if (weeklyCheck_)
    JobGlobals::LocalSettings->set(key, *weeklyCheck_);
  else
    JobGlobals::LocalSettings->remove(key);
}

}  // namespace PreferencesRules
