/*
 * Builds and fills a document's working database. CreateItemDatabaseFile creates the file and the
 * listed tables, with createStatement giving each table's SQL. SetDocumentDicDefaults and
 * SetJobPreferences each insert one row, and SaveItemPreferences later rewrites the Preferences
 * row. Every failure ends as false, with exceptions reported under an error code.
 */
#include "storage/documents/DocumentDatabase.h"

#include <QFileInfo>
#include <QStringList>

#include "core/Errors.h"
#include "core/Globals.h"
#include "core/PreferenceProperties.h"
#include "storage/database/DatabaseTables.h"
#include "storage/desktop/BeepService.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"

namespace PreferenceModule {
namespace {

// Only DocumentSettings and Preferences get a statement; any other name, JobInfo included, gets an
// empty string.
QString createStatement(const QString& table) {
  if (table == u"DocumentSettings")
    return QStringLiteral("create table ") + "DocumentSettings" + "  " + "(DicData Varchar, " +
           "DefaultItem Boolean, " + "ThumbNail Binary, " + "JobName Varchar, " +
           "DocText Varchar, " + "VersionInfo Integer, " + "ProtectedItem Boolean, " +
           "Password Varchar" + " )";
  if (table == u"Preferences")
    return QStringLiteral("create table ") + "Preferences" + "  " + "(DicData Varchar" + " )";
  return {};
}

}  // namespace

bool CreateItemDatabaseFile(const QString& list, bool reuse) {
  try {
    if (DatabaseGlobal::ItemDatabaseFile.isEmpty()) {
      Globals::Messages(QStringLiteral("Unknown error"));
      return false;
    }
    DatabaseGlobal::SetItemDatabaseFile(DatabaseGlobal::ItemDatabaseFile);
    EncryptedDatabase& database = Errors::requireObject(DatabaseGlobal::ItemDatabase.get());
    // When the file exists and reuse is false, the call returns false with no message and leaves
    // the file as it is. With reuse true, the tables are created in the existing file.
    if (QFileInfo::exists(DatabaseGlobal::ItemDatabaseFile)) {
      if (!reuse) return false;
    } else {
      database.createDatabaseFile();
    }
    // On a failed connection every database is closed before returning, just as on success.
    if (!DatabaseGlobal::ItemDatabaseConnectionOK()) {
      Services::beep();
      Globals::Messages(QStringLiteral("The Database couldn't be opened. (Item Database)"));
      DatabaseGlobal::CloseAllDatabases();
      return false;
    }
    // The list is split on ':', so a leading colon, as in DocumentTableList, yields an empty first
    // name.
    DatabaseTables::createTables(database, list.split(u':'), createStatement);
    DatabaseGlobal::CloseAllDatabases();
    return true;
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-002");
    return false;
  }
}

bool SetDocumentDicDefaults() {
  try {
    // Starts from a new dictionary, so earlier document settings do not carry into the new row.
    JobGlobals::DocumentSettingsDictionary = makeSettingsDict();
    JobGlobals::DocumentSettingsDictionary->set(QStringLiteral("DefaultItem"), SettingValue(false));
    const QString text =
        JobGlobals::ConvertDicttoString(QStringLiteral("DocumentSettingsDictionary"));
    // An empty text means the conversion failed, and no row is inserted.
    if (text.isEmpty()) return false;
    DatabaseRecord record;
    record.setColumn(QStringLiteral("DicData"), text);
    // JobName takes the display name current at the call: "Untitled Arabic Text*" for a new
    // document.
    record.setColumn(QStringLiteral("JobName"), PreferenceProperties::DisplayJobName);
    const bool stored =
        DatabaseGlobal::AddtoItemDatabase(QStringLiteral("DocumentSettings"), record);
    DatabaseGlobal::CloseAllDatabases();
    return stored;
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-020");
    return false;
  }
}

bool SetJobPreferences() {
  try {
    // A new document starts from the stored defaults, not from unsaved live changes.
    DictionaryModule::LoadDictionaryFromLocalDB(QStringLiteral("GlobalPreferences"));
    const QString text = JobGlobals::ConvertDicttoString(QStringLiteral("Preferences"));
    if (text.isEmpty()) return false;
    DatabaseRecord record;
    record.setColumn(QStringLiteral("DicData"), text);
    bool stored = DatabaseGlobal::AddtoItemDatabase(QStringLiteral("Preferences"), record);
    // The commit runs only after a successful insert; a failed commit makes the whole call false.
    if (stored) stored = Errors::requireObject(DatabaseGlobal::ItemDatabase.get()).commit();
    DatabaseGlobal::CloseAllDatabases();
    return stored;
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-017");
    return false;
  }
}

bool SaveItemPreferences() {
  try {
    // A document's settings live in its own file: whatever keeps the preferences file from being
    // written does not concern them.
    const QString text = JobGlobals::ConvertDicttoString(QStringLiteral("Preferences"));
    // An empty text is a failed conversion: writing it would wipe the document's settings.
    if (text.isEmpty()) return false;
    // The Preferences table is fetched first; StoreDictionaryText then writes through
    // DatabaseGlobal::ItemRecordSet.
    DatabaseGlobal::GetfromItemDatabase(QStringLiteral("Preferences"));
    // Only the Written outcome counts as success; any other DictionaryRow result returns false.
    return DatabaseGlobal::StoreDictionaryText(DatabaseGlobal::ItemRecordSet,
                                               DatabaseGlobal::ItemDatabase,
                                               text) == DatabaseGlobal::DictionaryRow::Written;
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-013");
    return false;
  }
}

}  // namespace PreferenceModule
