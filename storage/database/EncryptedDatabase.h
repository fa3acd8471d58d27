#pragma once
// One encrypted database file (SQLCipher), its records and the record set of a select.
//
// A database object is bound to a file and a key; connect() opens an existing file (never creating
// one) and proves the key with a read, so a wrong key or a file that is not a database fails here
// and not at the first query. A file is input from outside: every connection is guarded, and a file
// whose schema is not the program's is refused before SQLite reads it (UntrustedDatabase.h).
// Statements run in autocommit mode with the rollback journal, so a closed file is the whole
// database. Values always go in as bound parameters; table and column names must be in the
// program's own list (DatabaseTables.h), anything else throws.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "storage/database/Refusal.h"

struct sqlite3;
class EncryptedDatabase;
namespace UntrustedDatabase {
class Guard;
}

// The named text columns of one new row.
class DatabaseRecord {
 public:
  void setColumn(const QString& column, const QString& text);
  const QList<QPair<QString, QString>>& columns() const { return columns_; }

 private:
  QList<QPair<QString, QString>> columns_;
};

// The rows of one select, read completely when the select ran. The current row is the first;
// setField() edits it and update() writes the edited columns back through the connection that
// made the set (bound by rowid), while that connection is still open.
class RecordSet {
 public:
  int rowCount() const { return closed_ ? 0 : static_cast<int>(rows_.size()); }
  bool isClosed() const { return closed_; }
  const QString& table() const { return table_; }
  // The current row's column as text (a null QString for SQL NULL). Throws the out-of-bounds kind
  // when the set is closed or has no row, and the key-not-found kind for an unknown column.
  QString field(const QString& column) const;
  void setField(const QString& column, const QString& text);
  // True when the row was changed in the file. On failure the database's error values tell why.
  bool update();
  void close();

 private:
  friend class EncryptedDatabase;
  struct Row {
    qint64 rowid = 0;
    QList<std::optional<QString>> values;
  };
  QString table_;
  QStringList columns_;
  QList<Row> rows_;
  QList<QPair<QString, QString>> edits_;
  std::weak_ptr<EncryptedDatabase> database_;
  quint64 connection_ = 0;  // which connection of the database made the set
  bool closed_ = false;
};

using RecordSetPtr = std::shared_ptr<RecordSet>;

class EncryptedDatabase : public std::enable_shared_from_this<EncryptedDatabase> {
 public:
  EncryptedDatabase();
  ~EncryptedDatabase();
  EncryptedDatabase(const EncryptedDatabase&) = delete;
  EncryptedDatabase& operator=(const EncryptedDatabase&) = delete;

  // Applied to the next create or connect. SQLCipher has no users: the name is kept, unused.
  void setFile(const QString& file) { file_ = file; }
  const QString& file() const { return file_; }
  void setUserName(const QString& name) { userName_ = name; }
  void setPassword(const QString& password) { password_ = password; }
  void setEncryptionKey(const QByteArray& key);

  // Creates an empty encrypted database at the file (or opens the file when it exists) and
  // leaves it connected. A new file is readable by its owner only.
  bool createDatabaseFile();
  // Opens the existing file with the key; false for a missing file, a wrong key or a foreign file.
  bool connect();
  bool isConnected() const { return db_ != nullptr; }
  void close();

  // The outcome of the last operation.
  bool hasError() const { return errorCode_ != 0; }
  // Whether the last connect, select or check failed because the file is not one of the
  // program's: its schema is not the program's, its last page is cut short, its pages do not fit
  // together, or a read asked for more than the program's files ever hold.
  bool refused() const { return refusal_ != RefusalCheck::None; }
  // Which check refused the file, when refused().
  RefusalCheck refusal() const { return refusal_; }
  // The check behind the last refusal of any database object of the run, which the message shown
  // (the same for every check) cannot tell; None after forgetLastRefusal().
  static RefusalCheck lastRefusal();
  static void forgetLastRefusal();
  int errorCode() const { return errorCode_; }
  // The system's error number behind the last failure, when the engine had one (0 otherwise).
  int systemError() const { return systemError_; }
  QString errorMessage() const { return errorMessage_; }

  // Runs one of the program's own statements (table creation); false on an error.
  bool execute(const QString& statement);
  // SELECT rowid, * FROM table [WHERE column = ? AND ...], every row read at once; none when the
  // statement fails or there is no connection.
  RecordSetPtr select(const QString& table, const QList<QPair<QString, QString>>& equals = {});
  bool insertRecord(const QString& table, const DatabaseRecord& record);
  // Ends an open transaction, if any; every statement otherwise commits as it runs, and the error
  // values keep that statement's outcome.
  bool commit();
  // Rewrites the file without free pages (VACUUM, through an encrypted scratch database that the
  // engine attaches for the while); false on an error.
  bool vacuum();
  // Whether the file's pages and tables are sound: every page reached once, by one b-tree,
  // overflow chain or freelist, each chain and the freelist ending where they should (PageWalk.h),
  // and the engine's quick check passes. A file that fails is refused (refused()).
  bool quickCheckPasses();

  // How long a statement waits for a file that another connection holds locked before it fails
  // as busy, in milliseconds; applied to every connection made afterwards. Tests shorten it.
  static int BusyTimeoutMs;
  // PBKDF2 rounds that derive a file's key, applied to every connection made afterwards: the
  // build's setting. The fuzz targets lower it, for the files they make and read themselves.
  static int KeyDerivationRounds;

 private:
  friend class RecordSet;
  bool updateRow(const QString& table, qint64 rowid, const QList<QPair<QString, QString>>& edits,
                 quint64 connection);
  bool open(bool create);
  void recordError();
  void recordError(int code, const QString& message);
  void refuse(const Refusal& refusal);
  void clearError();
  void startStatement();

  sqlite3* db_ = nullptr;
  std::unique_ptr<UntrustedDatabase::Guard> guard_;
  quint64 connection_ = 0;
  QString file_;
  QString userName_;
  QString password_;
  QByteArray key_;
  int errorCode_ = 0;
  int systemError_ = 0;
  QString errorMessage_;
  RefusalCheck refusal_ = RefusalCheck::None;
};

using EncryptedDatabasePtr = std::shared_ptr<EncryptedDatabase>;
