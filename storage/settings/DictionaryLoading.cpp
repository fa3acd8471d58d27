// Loading stored dictionaries from the preferences database and the open document.
#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"
#include "storage/settings/SettingsInMemory.h"

namespace DictionaryModule {
namespace {

SettingsDictPtr* localTarget(const QString& table) {
  if (table == u"GlobalPreferences") return &JobGlobals::Preferences;
  if (table == u"LocalSettings") return &JobGlobals::LocalSettings;
  if (table == u"AdminSettings") return &JobGlobals::AdminSettings;
  return nullptr;
}

SettingsDictPtr* itemTarget(const QString& table) {
  if (table == u"Preferences") return &JobGlobals::Preferences;
  return nullptr;
}

bool load(const QString& table, void (*get)(const QString&, const QList<QPair<QString, QString>>&),
          RecordSetPtr& recordSet, SettingsDictPtr* target, const char* code) {
  try {
    get(table, {});
    if (!recordSet) {
      // The query has shown its message already.
      DatabaseGlobal::CloseAllDatabases();
      return false;
    }
    const QString text = recordSet->field(QStringLiteral("DicData"));
    if (target) {
      SettingsDictPtr loaded = JobGlobals::ConvertStringtoDictionery(text);
      if (!loaded) {
        // The conversion could not run; the settings in place stay usable.
        DatabaseGlobal::CloseAllDatabases();
        return false;
      }
      *target = std::move(loaded);
    }
    DatabaseGlobal::CloseAllDatabases();
    return true;
  } catch (...) {
    Globals::ReportCaught(code);
    return false;
  }
}

}  // namespace

bool LoadDictionaryFromLocalDB(const QString& table) {
  // A preferences file the run does not use is never opened again after start-up.
  if (SettingsInMemory::active()) {
    SettingsDictPtr* target = localTarget(table);
    SettingsDictPtr kept = SettingsInMemory::table(table);
    if (!target || !kept) return false;
    *target = std::move(kept);
    return true;
  }
  return load(table, DatabaseGlobal::GetfromLocalDatabase, DatabaseGlobal::LocalRecordSet,
              localTarget(table), "Dict Engine-009");
}

bool LoadDictionaryFromItemDB(const QString& table) {
  return load(table, DatabaseGlobal::GetfromItemDatabase, DatabaseGlobal::ItemRecordSet,
              itemTarget(table), "Dict Engine-008");
}

}  // namespace DictionaryModule
