#pragma once
// The run's stand-in for a preferences file it must not use (busy, read-only, or in a folder that
// cannot be written): the stored settings are kept in memory, loads of the preferences tables read
// them and saves update them, and nothing reaches the disk. Active only once start-up has put it
// in place; until then every call leaves things as they are.
#include <QString>

#include "storage/settings/SettingsDict.h"

namespace SettingsInMemory {

bool active();
// Keeps copies of the live local settings, admin settings and preferences as the stored ones.
// fileThere: a preferences file is there (or may be: its folder cannot be searched) and cannot be
// used; otherwise there is none at all.
void start(bool fileThere);
void stop();
// Active over a preferences file: what the user stored in it is unknown for this run, not unset.
bool overAFile();

// A copy of what a preferences table ("LocalSettings", "AdminSettings", "GlobalPreferences")
// holds; none while inactive or for another table.
SettingsDictPtr table(const QString& table);
// Keeps dictionary as what the table holds (while active).
void keep(const QString& table, const SettingsDict& dictionary);

}  // namespace SettingsInMemory
