#pragma once
// Local settings whose absence means something other than False. The weekly update check has one
// key, in the local settings, read and written by its check boxes and read by the start-up check:
// absent means the check is on.
#include <QString>

namespace LocalSettingDefaults {

inline constexpr const char* WeeklyUpdateCheckKey = "CheckUpdateweeklyCheck";

// The state a check box bound to this local-settings key shows while the key is absent.
bool checkedWhenAbsent(const QString& key);

// Whether the weekly update check is on: the stored local setting, True when absent.
bool weeklyUpdateCheckEnabled();

}  // namespace LocalSettingDefaults
