#pragma once
// The per-user preferences database: its tables, the first-run defaults and the saves of the
// default settings (JobGlobals::Preferences) and the machine-local settings
// (JobGlobals::LocalSettings).
#include <QString>

namespace PreferenceModule {

// The table list that start-up passes: each name followed by ":".
inline constexpr char LocalPreferencesTableList[] =
    "LocalSettings:UnitSettings:AdminSettings:GlobalPreferences:RecentFiles:";

// Creates the tables named in the list (a missing preferences file is created first); false, after
// "The Preferences couldn't be connected.(Local)", when the file cannot be opened.
bool CreateLocalPreferences(const QString& list);
// Writes the first-run defaults into the live dictionaries and inserts the three rows; false when a
// row could not be stored.
bool SetLocalDefaults();
// Store the live dictionary over its row. True without writing while Globals::DoNotSaveSettings is
// set; false when nothing was stored (no connection, no row, a failed conversion or update).
bool SaveGlobalPreferences();
bool SaveLocalSettings();

}  // namespace PreferenceModule
