#include "storage/preferences/PreferencesDatabase.h"

#include <QStringList>

#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/database/DatabaseTables.h"
#include "storage/database/FailureCause.h"
#include "storage/database/QuotedPath.h"
#include "storage/preferences/LocalSettingDefaults.h"
#include "storage/settings/DatabaseFileRead.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JobGlobals.h"
#include "storage/settings/JournalLeftBehind.h"
#include "storage/settings/SettingsInMemory.h"

namespace PreferenceModule {
namespace {

QString createStatement(const QString& table) {
  if (table == u"LocalSettings" || table == u"AdminSettings" || table == u"GlobalPreferences")
    return "create table " + table + "  " + "(DicData Varchar" + " )";
  if (table == u"RecentFiles")
    return QStringLiteral("create table ") + "RecentFiles" + "  " + "(FileName Varchar, " +
           "FilePath Varchar, " + "ModifiedDate Double, " + "ThumbNail Binary" + " )";
  return {};
}

// Inserts the stored text of a dictionary as the one row of its table. A failed conversion
// stores nothing.
bool insertDefaultRow(const QString& dictionaryName, const QString& table) {
  const QString text = JobGlobals::ConvertDicttoString(dictionaryName);
  if (text.isEmpty()) return false;
  DatabaseRecord record;
  record.setColumn(QStringLiteral("DicData"), text);
  if (!DatabaseGlobal::LocalDatabaseConnectionOK()) return false;
  return DatabaseGlobal::AddtoLocalDatabase(table, record);
}

SettingsDict& liveDictionary(SettingsDictPtr& global) {
  return Errors::requireObject(global, "settings dictionary");
}

// The stored text of a live dictionary. A False Boolean is never stored, so a local setting whose
// absence means on (the weekly update check) keeps its "off" as the number 0.
QString storedText(const QString& dictionaryName) {
  const SettingsDictPtr& live = JobGlobals::LocalSettings;
  if (dictionaryName != QLatin1String("LocalSettings") || !live)
    return JobGlobals::ConvertDicttoString(dictionaryName);
  auto stored = std::make_shared<SettingsDict>(*live);
  for (const QString& key : live->keys()) {
    const SettingValue value = live->value(key);
    if (std::holds_alternative<bool>(value) && !std::get<bool>(value) &&
        LocalSettingDefaults::checkedWhenAbsent(key))
      stored->set(key, SettingValue(int32_t{0}));
  }
  return JobGlobals::ConvertDicttoStringDict(stored);
}

// Why a settings save that reached the file did not store what it wrote.
QString whyNotSaved(FailureCause::Cause cause, const QString& file) {
  using FailureCause::Cause;
  const QString quoted = quotedPath(file);
  switch (cause) {
    case Cause::Damaged:
      return QStringLiteral(
                 "The preferences file %1 is damaged; the settings apply to this run "
                 "only.")
          .arg(quoted);
    case Cause::NoRoom: return FailureCause::noRoomLeft(file) + '.';
    case Cause::NoPermission:
      return QStringLiteral("You do not have permission to write the preferences file %1.")
          .arg(quoted);
    case Cause::Locked:
      return QStringLiteral("The preferences file %1 is in use by another program.").arg(quoted);
    case Cause::Missing: return QStringLiteral("The preferences file %1 is missing.").arg(quoted);
    default: return QStringLiteral("The preferences file %1 cannot be written.").arg(quoted);
  }
}

// Writes the stored text of a live dictionary over the first row of its table.
bool saveRow(const QString& dictionaryName, const QString& table, const SettingsDictPtr& live) {
  if (Globals::DoNotSaveSettings) {
    // Nothing reaches the file, and the caller hears so; the run itself goes on with the change.
    if (live) SettingsInMemory::keep(table, *live);
    return false;
  }
  const QString text = storedText(dictionaryName);
  // An empty text is a failed conversion: writing it would wipe every stored setting.
  if (text.isEmpty()) return false;
  DatabaseGlobal::GetfromLocalDatabase(table);
  FailureCause::Cause cause = FailureCause::Cause::None;
  const DatabaseGlobal::DictionaryRow row = DatabaseGlobal::StoreDictionaryText(
      DatabaseGlobal::LocalRecordSet, DatabaseGlobal::LocalDatabase, text,
      // A file whose pages do not fit together is not written into: a write could spread the
      // damage.
      [](EncryptedDatabase& database) { return database.quickCheckPasses(); },
      [&cause](EncryptedDatabase& database, bool written) {
        if (!written) cause = FailureCause::of(database);
      });
  if (row == DatabaseGlobal::DictionaryRow::None) return false;
  const bool stored = row == DatabaseGlobal::DictionaryRow::Written;
  // Saved only when the file, read as start-up reads it, is sound and holds what was written.
  if (stored) {
    cause = DatabaseFileRead::readBack(DatabaseGlobal::LocalDatabaseFile,
                                       {{table, QStringLiteral("DicData"), text}})
                .cause;
  } else if (cause == FailureCause::Cause::None) {
    cause = FailureCause::Cause::Other;
  }
  if (cause == FailureCause::Cause::None) return true;
  JournalLeftBehind::settle(DatabaseGlobal::LocalDatabaseFile);
  Globals::Messages(QStringLiteral("The settings could not be saved"),
                    whyNotSaved(cause, DatabaseGlobal::LocalDatabaseFile));
  return false;
}

}  // namespace

bool CreateLocalPreferences(const QString& list) {
  try {
    if (!DatabaseGlobal::LocalDatabaseConnectionOK()) {
      Globals::Messages(QStringLiteral("The Preferences couldn't be connected.(Local)"));
      return false;
    }
    EncryptedDatabase& database = Errors::requireObject(DatabaseGlobal::LocalDatabase.get());
    QStringList fields = list.split(u':');
    // The field after the final ":" is empty and not visited.
    fields.removeLast();
    DatabaseTables::createTables(database, fields, createStatement);
    DatabaseGlobal::CloseAllDatabases();
    return true;
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-003");
    return false;
  }
}

void FillFirstRunDefaults() {
  SettingsDict& preferences = liveDictionary(JobGlobals::Preferences);
  const bool mac = Globals::TargetMacOSMode;
  preferences.set(QStringLiteral("InputMethodPopupMenu"), SettingValue(int32_t{mac ? 0 : 2}));
  preferences.set(QStringLiteral("WrapCheckBox"), SettingValue(true));
  preferences.set(QStringLiteral("DisplayFontSizeField"), SettingValue(int32_t{32}));
  preferences.set(QStringLiteral("TextFontPopupMenu"),
                  SettingValue(QString::fromLatin1(mac ? "Geeza Pro" : "Arial")));

  SettingsDict& local = liveDictionary(JobGlobals::LocalSettings);
  // The weekly update check has its one key in the local settings, where its check boxes are.
  local.set(QString::fromLatin1(LocalSettingDefaults::WeeklyUpdateCheckKey), SettingValue(true));
  local.set(QStringLiteral("JobFolderNames"), "None");

  liveDictionary(JobGlobals::AdminSettings).set(QStringLiteral("Mine"), "None");
}

bool SetLocalDefaults() {
  try {
    FillFirstRunDefaults();
    return insertDefaultRow(QStringLiteral("Preferences"), QStringLiteral("GlobalPreferences")) &&
           insertDefaultRow(QStringLiteral("LocalSettings"), QStringLiteral("LocalSettings")) &&
           insertDefaultRow(QStringLiteral("AdminSettings"), QStringLiteral("AdminSettings"));
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-018");
    return false;
  }
}

bool SaveGlobalPreferences() {
  try {
    return saveRow(QStringLiteral("Preferences"), QStringLiteral("GlobalPreferences"),
                   JobGlobals::Preferences);
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-014");
    return false;
  }
}

bool SaveLocalSettings() {
  try {
    return saveRow(QStringLiteral("LocalSettings"), QStringLiteral("LocalSettings"),
                   JobGlobals::LocalSettings);
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-015");
    return false;
  }
}

}  // namespace PreferenceModule
