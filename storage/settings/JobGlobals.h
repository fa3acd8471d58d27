#pragma once
// The program's settings dictionaries and their conversion to and from the stored text kept in
// the databases.
#include <QString>

#include "storage/settings/SettingsDict.h"

namespace JobGlobals {

extern SettingsDictPtr Preferences;
extern SettingsDictPtr LocalSettings;
extern SettingsDictPtr AdminSettings;
extern SettingsDictPtr DocumentSettingsDictionary;
extern SettingsDictPtr MasterItemSettings;
extern SettingsDictPtr TempDictionary;
extern SettingsDictPtr DebugDict;

// The stored dictionary text of a dictionary named "Preferences", "AdminSettings",
// "LocalSettings", "MasterItemSettings", "DocumentSettingsDictionary" or "TempDictionary".
// A stored text is never empty (an empty dictionary gives "AAAAAA=="), so an empty result always
// means that the conversion failed and must not be stored.
QString ConvertDicttoString(const QString& name);
QString ConvertDicttoStringDict(const SettingsDictPtr& dictionary);
// A new dictionary with the entries of a stored text: empty when the text does not decode; none
// only when the conversion itself could not run (no temporary folder, a file not written).
SettingsDictPtr ConvertStringtoDictionery(const QString& text);

}  // namespace JobGlobals
