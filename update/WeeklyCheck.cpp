#include "update/WeeklyCheck.h"

#include "storage/DictionaryModule.h"
#include "storage/JobGlobals.h"

namespace WeeklyCheck {

bool wanted() {
  if (!JobGlobals::LocalSettings || !JobGlobals::LocalSettings->hasKey(WantedKey)) return true;
  return SettingConvert::toBool(JobGlobals::LocalSettings->value(WantedKey));
}

void storeCheckedTime(qint64 secondsSinceEpoch) {
  if (JobGlobals::LocalSettings) {
    JobGlobals::LocalSettings->set(CheckedDateKey, SettingValue(double(secondsSinceEpoch)));
  }
}

double checkedTime() {
  return SettingConvert::toDouble(DictionaryModule::GetvaluefromLocalSettings(CheckedDateKey));
}

}  // namespace WeeklyCheck
