/*
 * Reads the weekly-check preference, and stores or reads back when an update check last completed,
 * keeping that time as a double in the local settings.
 */
#include "update/WeeklyCheck.h"

#include "storage/preferences/LocalSettingDefaults.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"

namespace WeeklyCheck {

bool wanted() { return LocalSettingDefaults::weeklyUpdateCheckEnabled(); }

void storeCheckedTime(qint64 secondsSinceEpoch) {
  // When no local settings are loaded, the time is silently not stored.
  if (JobGlobals::LocalSettings) {
    JobGlobals::LocalSettings->set(CheckedDateKey, SettingValue(double(secondsSinceEpoch)));
  }
}

double checkedTime() {
  return SettingConvert::toDouble(DictionaryModule::GetvaluefromLocalSettings(CheckedDateKey));
}

}  // namespace WeeklyCheck
