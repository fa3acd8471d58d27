/*
 * Tells what an absent local setting means for the weekly update check key, for the check boxes
 * and for the start-up check.
 */
#include "storage/preferences/LocalSettingDefaults.h"

#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"

namespace LocalSettingDefaults {

bool checkedWhenAbsent(const QString& key) { return key == QLatin1String(WeeklyUpdateCheckKey); }

bool weeklyUpdateCheckEnabled() {
  const QString key = QString::fromLatin1(WeeklyUpdateCheckKey);
  // A local-settings dictionary that does not exist yet counts as an absent key, so the check is
  // on.
  if (!JobGlobals::LocalSettings || !JobGlobals::LocalSettings->hasKey(key)) return true;
  return SettingConvert::toBool(DictionaryModule::GetvaluefromLocalSettings(key));
}

}  // namespace LocalSettingDefaults
