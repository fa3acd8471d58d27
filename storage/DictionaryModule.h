#pragma once
// The setting accessors, and the typed line text of a dictionary written to and read from a file.
#include <QString>

#include "storage/SettingsDict.h"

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

}  // namespace DictionaryModule
