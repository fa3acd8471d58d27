#pragma once
// The local settings behind the weekly update check: whether the user wants it, and when a
// check last completed.
#include <QString>

#include "storage/preferences/LocalSettingDefaults.h"

namespace WeeklyCheck {

inline const QString WantedKey = QString::fromLatin1(LocalSettingDefaults::WeeklyUpdateCheckKey);
inline const QString CheckedDateKey = QStringLiteral("UpdatecheckedDate");
inline const QString SkipKey = QStringLiteral("SkipThisVersion");
constexpr qint64 Period = 604800;  // seconds in a week

// "CheckUpdateweeklyCheck" in the local settings; absent means wanted.
bool wanted();
// Stores the time of a completed check under "UpdatecheckedDate": seconds since 1970 UTC, as a
// Double.
void storeCheckedTime(qint64 secondsSinceEpoch);
double checkedTime();  // 0 when none is stored

}  // namespace WeeklyCheck
