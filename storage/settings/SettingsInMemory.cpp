/*
 * Keeps one file-scope map from preferences table name to dictionary. start fills it from the live
 * globals and stop empties it. table hands out copies and keep writes back, both only while
 * running and only for names in SettingsTables.
 */
#include "storage/settings/SettingsInMemory.h"

#include <QHash>

#include "storage/database/DatabaseTables.h"
#include "storage/settings/JobGlobals.h"

namespace SettingsInMemory {
namespace {

bool running = false;
bool standsInForAFile = false;
QHash<QString, SettingsDict> tables;

using DatabaseTables::SettingsTables;

// Exact, case-sensitive match against each name in SettingsTables.
bool known(const QString& table) {
  for (const char* name : SettingsTables)
    if (table == QLatin1String(name)) return true;
  return false;
}

}  // namespace

bool active() { return running; }

bool overAFile() { return running && standsInForAFile; }

void start(bool fileThere) {
  tables.clear();
  const SettingsDictPtr live[] = {JobGlobals::LocalSettings, JobGlobals::AdminSettings,
                                  JobGlobals::Preferences};
  // The i-th live dictionary is stored under the i-th table name, and a missing global gives an
  // empty dictionary.
  for (int i = 0; i < 3; ++i)
    tables.insert(QString::fromLatin1(SettingsTables[i]), live[i] ? *live[i] : SettingsDict());
  running = true;
  standsInForAFile = fileThere;
}

void stop() {
  running = false;
  standsInForAFile = false;
  tables.clear();
}

SettingsDictPtr table(const QString& table) {
  if (!running || !known(table)) return nullptr;
  return std::make_shared<SettingsDict>(tables.value(table));
}

void keep(const QString& table, const SettingsDict& dictionary) {
  if (running && known(table)) tables.insert(table, dictionary);
}

}  // namespace SettingsInMemory
