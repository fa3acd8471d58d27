#include "update/WeeklyCheck.h"

#include "storage/DictionaryModule.h"
#include "storage/JobGlobals.h"
#include "storage/LocalSettingDefaults.h"

namespace WeeklyCheck {

bool wanted() { return LocalSettingDefaults::weeklyUpdateCheckEnabled(); }

void storeCheckedTime(qint64 secondsSinceEpoch) {
  if (JobGlobals::LocalSettings) {
    JobGlobals::LocalSettings->set(CheckedDateKey, SettingValue(double(secondsSinceEpoch)));
  }
}

double checkedTime() {
  return SettingConvert::toDouble(DictionaryModule::GetvaluefromLocalSettings(CheckedDateKey));
}

}  // namespace WeeklyCheck
