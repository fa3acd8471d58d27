#include "storage/database/EncryptedDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstring>
#include <string>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "BuildSettings.h"
#include "core/Errors.h"
#include "storage/database/DatabaseTables.h"
#include "storage/database/PageReads.h"
#include "storage/database/PageWalk.h"
#include "storage/database/UntrustedDatabase.h"

namespace {

// Finalises a statement however the function that prepared it ends.
class Statement {
 public:
  Statement(sqlite3* db, const QByteArray& sql) {
    code_ = sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool prepared() const { return code_ == SQLITE_OK && stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  bool bindText(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text64(stmt_, index, utf8.constData(),
                               static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

QString quoted(const QString& name) { return '"' + name + '"'; }

std::atomic<RefusalCheck> lastRefusalCheck{RefusalCheck::None};

void wipe(QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  volatile char* p = bytes.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) p[i] = 0;
  bytes.clear();
}

}  // namespace

// ---- DatabaseRecord

void DatabaseRecord::setColumn(const QString& column, const QString& text) {
  for (auto& pair : columns_) {
    if (pair.first == column) {
      pair.second = text;
      return;
    }
  }
  columns_.append({column, text});
}

// ---- RecordSet

QString RecordSet::field(const QString& column) const {
  if (closed_ || rows_.isEmpty()) throw OutOfBoundsError("record set has no current row");
  const qsizetype index = columns_.indexOf(column);
  if (index < 0) throw KeyNotFoundError("no column " + column.toStdString());
  const auto& value = rows_.first().values.at(index);
  return value ? *value : QString();
}

void RecordSet::setField(const QString& column, const QString& text) {
  if (closed_ || rows_.isEmpty()) throw OutOfBoundsError("record set has no current row");
  const qsizetype index = columns_.indexOf(column);
  if (index < 0) throw KeyNotFoundError("no column " + column.toStdString());
  rows_.first().values[index] = text;
  for (auto& pair : edits_) {
    if (pair.first == column) {
      pair.second = text;
      return;
    }
  }
  edits_.append({column, text});
}

bool RecordSet::update() {
  if (closed_ || rows_.isEmpty()) throw OutOfBoundsError("record set has no current row");
  const auto database = database_.lock();
  if (!database) throw NilObjectError("record set without its database");
  if (edits_.isEmpty()) return true;
  if (!database->updateRow(table_, rows_.first().rowid, edits_, connection_)) return false;
  edits_.clear();
  return true;
}

void RecordSet::close() {
  closed_ = true;
  rows_.clear();
  edits_.clear();
}

// ---- EncryptedDatabase

int EncryptedDatabase::BusyTimeoutMs = 3000;
int EncryptedDatabase::KeyDerivationRounds = BuildSettings::DatabaseKeyDerivationRounds;

EncryptedDatabase::EncryptedDatabase() = default;

EncryptedDatabase::~EncryptedDatabase() {
  close();
  wipe(key_);
}

void EncryptedDatabase::setEncryptionKey(const QByteArray& key) {
  wipe(key_);
  key_ = key;
}

void EncryptedDatabase::clearError() {
  errorCode_ = 0;
  systemError_ = 0;
  errorMessage_.clear();
  refusal_ = RefusalCheck::None;
}

void EncryptedDatabase::refuse(const Refusal& refusal) {
  recordError(SQLITE_NOTADB, "not a file of the program: " + refusal.why);
  refusal_ = refusal.check;
  lastRefusalCheck = refusal.check;
}

RefusalCheck EncryptedDatabase::lastRefusal() { return lastRefusalCheck; }

void EncryptedDatabase::forgetLastRefusal() { lastRefusalCheck = RefusalCheck::None; }

void EncryptedDatabase::startStatement() {
  if (guard_) guard_->startStatement();
}

void EncryptedDatabase::recordError(int code, const QString& message) {
  errorCode_ = code;
  errorMessage_ = message;
}

void EncryptedDatabase::recordError() {
  if (!db_) return;
  recordError(sqlite3_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
  systemError_ = sqlite3_system_errno(db_);
}

bool EncryptedDatabase::open(bool create) {
  close();
  clearError();
  if (file_.isEmpty()) throw NilObjectError("database without a file");
  const bool wasEmpty = !QFileInfo::exists(file_) || QFileInfo(file_).size() == 0;
  int flags = SQLITE_OPEN_READWRITE;
  // A document that vanished must not come back as an empty database: only create makes files.
  if (create) flags |= SQLITE_OPEN_CREATE;
  // The header's page geometry is checked before SQLite reads a byte of the file.
  if (!wasEmpty) {
    if (const Refusal why = UntrustedDatabase::fileGeometryRefusal(file_); why.refused()) {
      refuse(why);
      return false;
    }
  }
  sqlite3* db = nullptr;
  const QByteArray path = QFile::encodeName(file_);
  // Whole pages only, of the cipher's size, whatever the file's header claims (PageReads.h).
  int rc = sqlite3_open_v2(path.constData(), &db, flags, PageReads::vfsName());
  if (rc != SQLITE_OK) {
    recordError(db ? sqlite3_errcode(db) : rc,
                db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
    if (db) systemError_ = sqlite3_system_errno(db);
    sqlite3_close_v2(db);
    return false;
  }
  db_ = db;
  // Another program holding the file for a moment is no reason to fail.
  sqlite3_busy_timeout(db_, BusyTimeoutMs);
  rc = sqlite3_key(db_, key_.constData(), static_cast<int>(key_.size()));
  // Set before the first page is read, when the key is derived; the pragma reads no page.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db_, ("PRAGMA kdf_iter = " + std::to_string(KeyDerivationRounds)).c_str(),
                      nullptr, nullptr, nullptr);
  guard_ = std::make_unique<UntrustedDatabase::Guard>(db_);
  if (rc == SQLITE_OK) {
    // Before any statement: SQLite reads the whole schema at the first prepare. Reading the pages
    // also proves the key, which is accepted whatever it is when it is set.
    const UntrustedDatabase::SchemaVerdict verdict = UntrustedDatabase::checkSchema(db_);
    if (verdict.refused()) {
      refuse(verdict.refusal);
      close();
      return false;
    }
    if (verdict.errorCode != SQLITE_OK) {
      // The copy reports on a connection of its own: the code is all there is.
      recordError(verdict.errorCode, QString::fromUtf8(sqlite3_errstr(verdict.errorCode)));
      close();
      return false;
    }
  }
  if (rc == SQLITE_OK) {
    startStatement();
    Statement probe(db_, "SELECT count(*) FROM sqlite_master");
    rc = probe.prepared() ? sqlite3_step(probe.get()) : sqlite3_errcode(db_);
    if (rc == SQLITE_ROW) rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK && create && wasEmpty) {
    // Writes the encrypted header, so a new database is never an empty file.
    startStatement();
    rc = sqlite3_exec(db_, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    recordError();
    if (errorCode_ == 0) recordError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    close();
    return false;
  }
  guard_->endOpen();
  // Only now: the pragma reads the schema. Pages the structure check decrypts then serve the reads
  // that follow without a second decryption; they are held only as they are read.
  sqlite3_exec(db_, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
  ++connection_;
  return true;
}

bool EncryptedDatabase::createDatabaseFile() {
  // Made private before the engine sees it: the key is the same in every build, so only the
  // file's mode keeps other users out. The engine gives a database's journal the same mode.
  if (!file_.isEmpty() && !QFileInfo::exists(file_)) {
    QFile file(file_);
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  return open(true);
}

bool EncryptedDatabase::connect() { return open(false); }

void EncryptedDatabase::close() {
  if (!db_) return;
  // The guard takes its handlers off the connection, so it goes first.
  guard_.reset();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool EncryptedDatabase::execute(const QString& statement) {
  clearError();
  if (!db_) {
    recordError(SQLITE_MISUSE, QStringLiteral("database not connected"));
    return false;
  }
  startStatement();
  if (sqlite3_exec(db_, statement.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    recordError();
    return false;
  }
  return true;
}

RecordSetPtr EncryptedDatabase::select(const QString& table,
                                       const QList<QPair<QString, QString>>& equals) {
  DatabaseTables::requireTable(table);
  for (const auto& pair : equals) DatabaseTables::requireColumn(table, pair.first);
  clearError();
  if (!db_) {
    recordError(SQLITE_MISUSE, QStringLiteral("database not connected"));
    return nullptr;
  }
  QString sql = "SELECT rowid, * FROM " + quoted(table);
  for (qsizetype i = 0; i < equals.size(); ++i)
    sql += (i == 0 ? " WHERE " : " AND ") + quoted(equals[i].first) + " = ?";
  startStatement();
  Statement stmt(db_, sql.toUtf8());
  if (!stmt.prepared()) {
    recordError();
    return nullptr;
  }
  for (qsizetype i = 0; i < equals.size(); ++i) {
    if (!stmt.bindText(static_cast<int>(i + 1), equals[i].second)) {
      recordError();
      return nullptr;
    }
  }
  auto set = std::make_shared<RecordSet>();
  set->table_ = table;
  const int count = sqlite3_column_count(stmt.get());
  for (int c = 1; c < count; ++c)
    set->columns_.append(QString::fromUtf8(sqlite3_column_name(stmt.get(), c)));
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    RecordSet::Row row;
    row.rowid = sqlite3_column_int64(stmt.get(), 0);
    qint64 rowBytes = 0;
    for (int c = 1; c < count; ++c) {
      if (sqlite3_column_type(stmt.get(), c) == SQLITE_NULL) {
        row.values.append(std::nullopt);
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c));
        const int bytes = sqlite3_column_bytes(stmt.get(), c);
        rowBytes += bytes;
        if (rowBytes > UntrustedDatabase::MaxRowBytes) {
          refuse({RefusalCheck::RowTooLarge,
                  QStringLiteral("a row of ") + table + " is larger than any the program writes"});
          return nullptr;
        }
        row.values.append(QString::fromUtf8(text, bytes));
      }
    }
    set->rows_.append(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    // A read that runs past its budget or its limits asks for more than the program's files hold.
    if (guard_->budgetSpent() || rc == SQLITE_TOOBIG) {
      refuse({RefusalCheck::PastLimits, "reading " + table + " went past the program's limits"});
      return nullptr;
    }
    recordError();
    return nullptr;
  }
  set->database_ = weak_from_this();
  set->connection_ = connection_;
  return set;
}

bool EncryptedDatabase::insertRecord(const QString& table, const DatabaseRecord& record) {
  DatabaseTables::requireTable(table);
  for (const auto& pair : record.columns()) DatabaseTables::requireColumn(table, pair.first);
  clearError();
  if (!db_) {
    recordError(SQLITE_MISUSE, QStringLiteral("database not connected"));
    return false;
  }
  QString sql = "INSERT INTO " + quoted(table);
  if (record.columns().isEmpty()) {
    sql += " DEFAULT VALUES";
  } else {
    QStringList names, marks;
    for (const auto& pair : record.columns()) {
      names.append(quoted(pair.first));
      marks.append("?");
    }
    sql += " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
  }
  startStatement();
  Statement stmt(db_, sql.toUtf8());
  if (!stmt.prepared()) {
    recordError();
    return false;
  }
  for (qsizetype i = 0; i < record.columns().size(); ++i) {
    if (!stmt.bindText(static_cast<int>(i + 1), record.columns()[i].second)) {
      recordError();
      return false;
    }
  }
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
    recordError();
    return false;
  }
  return true;
}

bool EncryptedDatabase::updateRow(const QString& table, qint64 rowid,
                                  const QList<QPair<QString, QString>>& edits, quint64 connection) {
  DatabaseTables::requireTable(table);
  for (const auto& pair : edits) DatabaseTables::requireColumn(table, pair.first);
  clearError();
  if (!db_ || connection != connection_) {
    recordError(SQLITE_MISUSE, QStringLiteral("the record set's connection is closed"));
    return false;
  }
  QStringList sets;
  for (const auto& pair : edits) sets.append(quoted(pair.first) + " = ?");
  const QString sql = "UPDATE " + quoted(table) + " SET " + sets.join(", ") + " WHERE rowid = ?";
  startStatement();
  Statement stmt(db_, sql.toUtf8());
  if (!stmt.prepared()) {
    recordError();
    return false;
  }
  int index = 1;
  for (const auto& pair : edits) {
    if (!stmt.bindText(index++, pair.second)) {
      recordError();
      return false;
    }
  }
  if (sqlite3_bind_int64(stmt.get(), index, rowid) != SQLITE_OK ||
      sqlite3_step(stmt.get()) != SQLITE_DONE) {
    recordError();
    return false;
  }
  if (sqlite3_changes(db_) != 1) {
    recordError(SQLITE_NOTFOUND, QStringLiteral("the row to update is gone"));
    return false;
  }
  return true;
}

bool EncryptedDatabase::commit() {
  if (!db_) return false;
  // With nothing to commit, the outcome of the statement before still tells what happened.
  if (sqlite3_get_autocommit(db_)) return true;
  clearError();
  startStatement();
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    recordError();
    return false;
  }
  return true;
}

bool EncryptedDatabase::vacuum() {
  clearError();
  if (!db_) {
    recordError(SQLITE_MISUSE, QStringLiteral("database not connected"));
    return false;
  }
  // The scratch database is the one attachment a connection ever makes.
  sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 1);
  startStatement();
  const int rc = sqlite3_exec(db_, "VACUUM", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) recordError();
  sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
  return rc == SQLITE_OK;
}

bool EncryptedDatabase::quickCheckPasses() {
  clearError();
  if (!db_) {
    recordError(SQLITE_MISUSE, QStringLiteral("database not connected"));
    return false;
  }
  startStatement();
  Statement check(db_, "PRAGMA quick_check(1)");
  if (!check.prepared() || sqlite3_step(check.get()) != SQLITE_ROW) {
    recordError();
    return false;
  }
  // The pages decrypted with the program's key, yet do not fit together: made so, not worn. The
  // walk reads the pages while the check's read transaction still holds them, and is heard
  // first: it refuses files that the engine's check passes, and names the check that failed.
  if (const Refusal walked = PageWalk::walk(db_); walked.refused()) {
    refuse({walked.check, "its pages do not fit together (" + walked.why + ")"});
    return false;
  }
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (!verdict || std::strcmp(verdict, "ok") != 0) {
    refuse({RefusalCheck::QuickCheck,
            "its pages do not fit together (" + QString::fromUtf8(verdict ? verdict : "") + ")"});
    return false;
  }
  if (sqlite3_step(check.get()) == SQLITE_DONE) return true;
  recordError();
  return false;
}
