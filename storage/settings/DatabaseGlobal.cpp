/*
 * Keeps the two database objects, their files and the record sets of their last queries as shared
 * globals, and sends every query and insert through one shared path. Each public get or add call
 * builds a Side that binds that path to one database's globals, messages and report codes. The
 * path first calls the side's connection check, which closes what is open and connects anew. A
 * record set stays open after a query until CloseAllDatabases commits and closes both databases.
 * ReleaseDatabaseGlobals closes everything and then empties every object and file global.
 */
#include "storage/settings/DatabaseGlobal.h"

#include <QFile>
#include <QFileInfo>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "BuildSettings.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/database/FailureCause.h"
#include "storage/settings/SettingsInMemory.h"

namespace DatabaseGlobal {

QString ItemDatabaseFile;
QString ItemDatabaseFileoriginal;
QString LocalDatabaseFile;
bool DeletePrefsonQuit = false;
QString DeletePrefsonQuitName;
EncryptedDatabasePtr ItemDatabase;
EncryptedDatabasePtr LocalDatabase;
RecordSetPtr ItemRecordSet;
RecordSetPtr LocalRecordSet;

// Each call makes a new, unconnected object, so two callers never share a connection. The key is
// the build's prefix, password and suffix joined in that order.
EncryptedDatabasePtr MakeDatabaseObject(const QString& file) {
  auto database = std::make_shared<EncryptedDatabase>();
  database->setPassword(QString::fromLatin1(BuildSettings::DatabasePassword));
  database->setUserName(QString::fromLatin1(BuildSettings::DatabaseUser));
  database->setFile(file);
  database->setEncryptionKey(QByteArray(BuildSettings::DatabaseKeyPrefix) +
                             BuildSettings::DatabasePassword + BuildSettings::DatabaseKeySuffix);
  return database;
}

namespace {

// For a file that does not exist yet: whether it can be created.
bool isWriteable(const QString& file) {
  // An empty name throws rather than returning false, so both connection checks end in their catch
  // and report their own code.
  if (file.isEmpty()) throw NilObjectError("no database file");
  const QFileInfo info(file);
  // An existing path must be a regular, writable file. A missing one only needs a writable folder
  // to be created in, so "/data/new.db" checks "/data".
  if (info.exists()) return info.isFile() && info.isWritable();
  const QFileInfo parent(info.absolutePath());
  return parent.isDir() && parent.isWritable();
}

// Error code 5 with message "locked" and suffix "(GetID)" gives "Error 5 - locked(GetID)": the
// suffix follows the message with no space.
QString errorText(const EncryptedDatabase& database, const char* suffix) {
  return "Error " + QString::number(database.errorCode()) + " - " + database.errorMessage() +
         QString::fromLatin1(suffix);
}

// What tells the two databases apart in the shared query and insert steps.
struct Side {
  // These are references to the namespace globals, so resetting or assigning through a Side
  // changes ItemDatabase, LocalDatabase and their record sets themselves.
  EncryptedDatabasePtr& database;
  RecordSetPtr& recordSet;
  bool (*connectionOK)();
  const char* noConnection;
  const char* getSuffix;
  const char* addSuffix;
  const char* getCode;
  const char* addCode;
  const char* refused;
  bool isLocal;
};

Side itemSide() {
  return {ItemDatabase,
          ItemRecordSet,
          ItemDatabaseConnectionOK,
          "Can not connect to database (GetFID)",
          "(GetID)",
          "(AddID)",
          "Data Engine-007",
          "Data Engine-001",
          RefusedDocumentMessage,
          false};
}

Side localSide() {
  return {LocalDatabase,
          LocalRecordSet,
          LocalDatabaseConnectionOK,
          "Can not connect to Database(GetFLD)",
          "(GetLD)",
          "(AddLD)",
          "Data Engine-008",
          "Data Engine-002",
          RefusedPreferencesMessage,
          true};
}

void closeRecordSet(RecordSetPtr& recordSet) {
  if (recordSet) recordSet->close();
}

bool refused(const Side& side) { return side.database && side.database->refused(); }

// A connection refused because of its file: the item check has shown the message already.
void reportRefusedConnection(const Side& side) {
  // LocalDatabaseConnectionOK shows nothing of its own, so a local refusal has to be told here.
  if (side.isLocal) Globals::Messages(QString::fromLatin1(side.refused));
}

void getFrom(const Side& side, const QString& table, const QList<QPair<QString, QString>>& equals) {
  try {
    closeRecordSet(side.recordSet);
    // The check closes the open record set and connection before reconnecting. On failure the
    // record set is dropped, so callers that test it for null see no stale rows.
    if (!side.connectionOK()) {
      closeRecordSet(side.recordSet);
      side.recordSet.reset();
      if (refused(side))
        reportRefusedConnection(side);
      else
        Globals::Messages(QString::fromLatin1(side.noConnection));
      return;
    }
    EncryptedDatabase& database = Errors::requireObject(side.database.get(), "database object");
    // The new record set replaces the global one, and the connection stays open for the caller's
    // edits until CloseAllDatabases.
    side.recordSet = database.select(table, equals);
    if (database.refused()) {
      // Not a damaged file of the program's: nothing to stop or to discard.
      side.recordSet.reset();
      Globals::Messages(QString::fromLatin1(side.refused));
      return;
    }
    // A statement error and a missing record set both leave the global at null, the sign callers
    // test for.
    if (database.hasError() || !side.recordSet) {
      side.recordSet.reset();
      // What a failed read means for the run is its caller's to decide: a document that cannot
      // be read concerns that document alone, and the start-up load tells a damaged preferences
      // file from a busy or read-only one before anything is discarded or left unsaved.
      Globals::Messages(errorText(database, side.getSuffix));
    }
  } catch (...) {
    side.recordSet.reset();
    Globals::ReportCaught(side.getCode);
  }
}

bool addTo(const Side& side, const QString& table, const DatabaseRecord& record) {
  try {
    if (side.connectionOK()) {
      EncryptedDatabase& database = Errors::requireObject(side.database.get(), "database object");
      // Commit runs only after a successful insert; if either fails, the error is shown with the
      // side's add suffix.
      if (database.insertRecord(table, record) && database.commit()) return true;
      Globals::Messages(errorText(database, side.addSuffix));
      return false;
    }
    // A failed check with neither a refusal nor a database error, such as an unwritable path,
    // returns false silently.
    if (refused(side))
      reportRefusedConnection(side);
    else if (side.database && side.database->hasError())
      Globals::Messages(errorText(*side.database, side.addSuffix));
    return false;
  } catch (...) {
    Globals::ReportCaught(side.addCode);
    return false;
  }
}

void closeDatabase(EncryptedDatabasePtr& database, RecordSetPtr& recordSet) {
  if (!database) return;
  closeRecordSet(recordSet);
  database->commit();
  database->close();
}

}  // namespace

// Assigning a new object releases the global's hold on the old one. Names match exactly, so
// "itemdatabase" does nothing.
void SetDatabaseBasics(const QString& name) {
  try {
    if (name == u"ItemDatabase") {
      ItemDatabase = MakeDatabaseObject(ItemDatabaseFile);
    } else if (name == u"LocalDatabase") {
      LocalDatabase = MakeDatabaseObject(LocalDatabaseFile);
    }
  } catch (...) {
    Globals::ReportCaught("Data Engine-015");
  }
}

void SetItemDatabaseFile(const QString& file) {
  try {
    // The fresh object is made for the old file and then pointed at the new one. The global
    // changes last, so a throw leaves ItemDatabaseFile as it was.
    SetDatabaseBasics(QStringLiteral("ItemDatabase"));
    Errors::requireObject(ItemDatabase.get(), "item database").setFile(file);
    ItemDatabaseFile = file;
  } catch (...) {
    Globals::ReportCaught("Data Engine-016");
  }
}

bool ItemDatabaseConnectionOK() {
  try {
    // Closing first makes each check a new connection, which every query and insert relies on.
    if (ItemDatabase) {
      closeRecordSet(ItemRecordSet);
      ItemDatabase->close();
    }
    if (!ItemDatabase) SetDatabaseBasics(QStringLiteral("ItemDatabase"));
    EncryptedDatabase& database = Errors::requireObject(ItemDatabase.get(), "item database");
    if (!isWriteable(ItemDatabaseFile)) return false;
    // Connect to the file the globals name, never to one the object was given before.
    database.setFile(ItemDatabaseFile);
    // A refused file gets only the refusal message; any other failure shows its code and message
    // joined by Globals::Enter.
    if (!database.connect()) {
      if (database.refused())
        Globals::Messages(QString::fromLatin1(RefusedDocumentMessage));
      else
        Globals::Messages("Error Code " + QString::number(database.errorCode()) + Globals::Enter +
                          "Error Message " + database.errorMessage());
      return false;
    }
    return true;
  } catch (...) {
    Globals::ReportCaught("Data Engine-011");
    return false;
  }
}

bool LocalDatabaseConnectionOK() {
  try {
    if (LocalDatabase) {
      closeRecordSet(LocalRecordSet);
      LocalDatabase->close();
    }
    // This is checked before any object is made, so an unwritable path leaves the old object in
    // place.
    if (!isWriteable(LocalDatabaseFile)) return false;
    // The object follows the file, should the file be set again after the first connection.
    if (!LocalDatabase || LocalDatabase->file() != LocalDatabaseFile)
      SetDatabaseBasics(QStringLiteral("LocalDatabase"));
    EncryptedDatabase& database = Errors::requireObject(LocalDatabase.get(), "local database");
    // An existing preferences file is connected to, and a missing one is created, which the item
    // check never does.
    if (QFileInfo::exists(LocalDatabaseFile)) return database.connect();
    return database.createDatabaseFile();
  } catch (...) {
    Globals::ReportCaught("Data Engine-012");
    return false;
  }
}

void GetfromItemDatabase(const QString& table, const QList<QPair<QString, QString>>& equals) {
  getFrom(itemSide(), table, equals);
}

void GetfromLocalDatabase(const QString& table, const QList<QPair<QString, QString>>& equals) {
  getFrom(localSide(), table, equals);
}

bool AddtoItemDatabase(const QString& table, const DatabaseRecord& record) {
  return addTo(itemSide(), table, record);
}

bool AddtoLocalDatabase(const QString& table, const DatabaseRecord& record) {
  return addTo(localSide(), table, record);
}

void CloseAllDatabases() {
  try {
    // Local closes first. A throw from either is reported once under one code, and the item close
    // is then skipped.
    closeDatabase(LocalDatabase, LocalRecordSet);
    closeDatabase(ItemDatabase, ItemRecordSet);
  } catch (...) {
    Globals::ReportCaught("Data Engine-004");
  }
}

DictionaryRow StoreDictionaryText(
    RecordSetPtr recordSet, const EncryptedDatabasePtr& database, const QString& text,
    const std::function<bool(EncryptedDatabase&)>& writable,
    const std::function<void(EncryptedDatabase&, bool)>& beforeClose) {
  if (!recordSet || recordSet->rowCount() < 1) {
    CloseAllDatabases();
    return DictionaryRow::None;
  }
  recordSet->setField(QStringLiteral("DicData"), text);
  EncryptedDatabase& open = Errors::requireObject(database.get());
  // Short-circuit order: a refusing writable skips the update and the commit, and a failed update
  // skips the commit. stored is true only when every step passes.
  const bool stored = (!writable || writable(open)) && recordSet->update() && open.commit();
  // This runs while the connection is still open, before CloseAllDatabases ends it.
  if (beforeClose) beforeClose(open, stored);
  CloseAllDatabases();
  return stored ? DictionaryRow::Written : DictionaryRow::NotWritten;
}

void ReleaseDatabaseGlobals() {
  CloseAllDatabases();
  ItemRecordSet.reset();
  LocalRecordSet.reset();
  ItemDatabase.reset();
  LocalDatabase.reset();
  ItemDatabaseFile.clear();
  ItemDatabaseFileoriginal.clear();
  LocalDatabaseFile.clear();
  DeletePrefsonQuit = false;
  DeletePrefsonQuitName.clear();
  // Also stops SettingsInMemory, which LoadDictionaryFromLocalDB consults before opening the
  // database.
  SettingsInMemory::stop();
}

bool ErrorMeansUnreadableFile(int sqliteErrorCode) {
  // Only the Damaged cause counts; every other cause returns false.
  return FailureCause::ofDatabase(sqliteErrorCode) == FailureCause::Cause::Damaged;
}

}  // namespace DatabaseGlobal
