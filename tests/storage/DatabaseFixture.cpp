#include "tests/storage/DatabaseFixture.h"

#include <QFile>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "BuildSettings.h"
#include "core/Globals.h"
#include "core/PreferenceProperties.h"
#include "storage/documents/DocumentDatabase.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JobGlobals.h"

namespace DatabaseFiles {
namespace {

struct Connection {
  sqlite3* db = nullptr;
  Connection(const QString& file, const QByteArray& key, bool create = false) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, flags, nullptr) != SQLITE_OK ||
        sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK) {
      sqlite3_close(db);
      db = nullptr;
    }
  }
  ~Connection() { sqlite3_close(db); }
};

// Runs a query and collects the first column of each row as text.
std::optional<QList<std::optional<QString>>> column(const QString& file, const QString& sql) {
  Connection c(file, programKey());
  if (!c.db) return std::nullopt;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(c.db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return std::nullopt;
  }
  QList<std::optional<QString>> values;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    if (sqlite3_column_type(stmt, 0) == SQLITE_NULL)
      values.append(std::nullopt);
    else
      values.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                      sqlite3_column_bytes(stmt, 0)));
  }
  sqlite3_finalize(stmt);
  return values;
}

}  // namespace

QByteArray programKey() {
  return QByteArray(BuildSettings::DatabaseKeyPrefix) + BuildSettings::DatabasePassword +
         BuildSettings::DatabaseKeySuffix;
}

std::optional<QStringList> tables(const QString& file, const QByteArray& key) {
  Connection c(file, key);
  if (!c.db) return std::nullopt;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(c.db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
                         -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return std::nullopt;
  }
  QStringList names;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
  sqlite3_finalize(stmt);
  return names;
}

int rowCount(const QString& file, const QString& table) {
  const auto values = column(file, "SELECT count(*) FROM \"" + table + "\"");
  return values && !values->isEmpty() && values->first() ? values->first()->toInt() : -1;
}

std::optional<QString> firstValue(const QString& file, const QString& table,
                                  const QString& column) {
  const auto values =
      DatabaseFiles::column(file, "SELECT \"" + column + "\" FROM \"" + table + "\" LIMIT 1");
  if (!values || values->isEmpty()) return std::nullopt;
  return values->first();
}

void makeDatabase(const QString& file, const QByteArray& key) {
  Connection c(file, key, true);
  ASSERT_NE(c.db, nullptr);
  ASSERT_EQ(
      sqlite3_exec(c.db, "CREATE TABLE Preferences (DicData Varchar)", nullptr, nullptr, nullptr),
      SQLITE_OK);
}

bool execute(const QString& file, const QString& sql) {
  Connection c(file, programKey());
  return c.db &&
         sqlite3_exec(c.db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

QByteArray bytes(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void writeBytes(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace DatabaseFiles

void DatabaseFixture::SetUp() {
  ASSERT_TRUE(home_.isValid());
  // A file held by another connection fails at once instead of after the program's wait.
  busyTimeout_ = EncryptedDatabase::BusyTimeoutMs;
  EncryptedDatabase::BusyTimeoutMs = 50;
  DatabaseGlobal::ReleaseDatabaseGlobals();
  DatabaseGlobal::LocalDatabaseFolder = home_.path();
  DatabaseGlobal::LocalDatabaseFile = preferencesFile();
  Globals::TargetMacOSMode = true;
  Globals::TargetWin_32Mode = false;
  Globals::QuitRequired = false;
  Globals::DoNotSaveSettings = false;
  Globals::CurrentExceptonNo.clear();
  JobGlobals::Preferences = makeSettingsDict();
  JobGlobals::LocalSettings = makeSettingsDict();
  JobGlobals::AdminSettings = makeSettingsDict();
  JobGlobals::DocumentSettingsDictionary = makeSettingsDict();
  PreferenceProperties::DisplayJobName = QStringLiteral("Untitled Arabic Text*");
}

void DatabaseFixture::TearDown() {
  EncryptedDatabase::BusyTimeoutMs = busyTimeout_;
  DatabaseGlobal::ReleaseDatabaseGlobals();
  DatabaseGlobal::LocalDatabaseFolder.clear();
  Globals::InitialiseRunGlobals();
  Globals::QuitRequired = false;
  Globals::DoNotSaveSettings = false;
  JobGlobals::Preferences.reset();
  JobGlobals::LocalSettings.reset();
  JobGlobals::AdminSettings.reset();
  JobGlobals::DocumentSettingsDictionary.reset();
  PreferenceProperties::DisplayJobName.clear();
}

void DatabaseFixture::makePreferences() {
  ASSERT_TRUE(
      PreferenceModule::CreateLocalPreferences(PreferenceModule::LocalPreferencesTableList));
  ASSERT_TRUE(PreferenceModule::SetLocalDefaults());
}

QString DatabaseFixture::makeDocument(const QString& name) {
  const QString file = temp_.path() + "/" + name;
  DatabaseGlobal::SetItemDatabaseFile(file);
  EXPECT_TRUE(PreferenceModule::CreateItemDatabaseFile(PreferenceModule::DocumentTableList, false));
  EXPECT_TRUE(PreferenceModule::SetDocumentDicDefaults());
  EXPECT_TRUE(PreferenceModule::SetJobPreferences());
  return file;
}
