#pragma once
// The per-user preferences database: its tables, the first-run defaults and the saves of the
// default settings (JobGlobals::Preferences) and the machine-local settings
// (JobGlobals::LocalSettings).
#include <QString>

#include "storage/database/DatabaseTables.h"

namespace PreferenceModule {

// The table list that start-up passes: each name followed by ":".
inline constexpr char LocalPreferencesTableList[] =
    "LocalSettings:UnitSettings:AdminSettings:GlobalPreferences:RecentFiles:";
// The tables that each hold one stored settings dictionary (DatabaseTables.h).
using DatabaseTables::SettingsTables;

// Creates the tables named in the list (a missing preferences file is created first); false, after
// "The Preferences couldn't be connected.(Local)", when the file cannot be opened.
bool CreateLocalPreferences(const QString& list);
// Writes the first-run defaults into the live dictionaries (nothing is stored). Throws the
// nil-object kind when a dictionary is missing.
void FillFirstRunDefaults();
// Writes the first-run defaults into the live dictionaries and inserts the three rows; false when a
// row could not be stored.
bool SetLocalDefaults();
// Store the live dictionary over its row; false when nothing was stored (no connection, no row, a
// failed conversion or update). While Globals::DoNotSaveSettings is set nothing is written and the
// result is false; the change is kept for the run when it runs on its settings in memory.
bool SaveGlobalPreferences();
bool SaveLocalSettings();

}  // namespace PreferenceModule
