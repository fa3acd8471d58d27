#pragma once
// The setting accessors, the typed line text of a dictionary written to and read from a file, and
// the loading of stored dictionaries from the databases.
#include <QString>

#include "storage/settings/SettingsDict.h"

namespace DictionaryModule {

// The value under key in JobGlobals::Preferences, empty text for a missing key, or no value
// (reported as "Dict Engine-005") when there is no dictionary.
SettingValue GetvaluefromPreferences(const QString& key);
// The same for JobGlobals::LocalSettings ("Dict Engine-003").
SettingValue GetvaluefromLocalSettings(const QString& key);

// Writes the dictionary to a new file; true when the whole file was written.
bool DictionerytoString(const SettingsDictPtr& dictionary, const QString& file);
// Adds the entries of a file to the dictionary; false (with no report) when the file is missing.
bool StringtoDictionary(const SettingsDictPtr& dictionary, const QString& file);

// Replace a settings global with the dictionary stored in a table's first row: "GlobalPreferences"
// fills JobGlobals::Preferences, "LocalSettings" and "AdminSettings" their namesakes; any other
// table is read and nothing is replaced. The item form reads the open document, where
// "Preferences" fills JobGlobals::Preferences. False when the row could not be read or converted;
// the dictionary in place then stays.
bool LoadDictionaryFromLocalDB(const QString& table);
bool LoadDictionaryFromItemDB(const QString& table);

}  // namespace DictionaryModule
