#include "storage/DatabaseFileRead.h"

#include <QFileInfo>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "storage/DatabaseGlobal.h"

namespace DatabaseFileRead {
namespace {

Result failed(Problem problem, const QString& table = {}) {
  Result result;
  result.problem = problem;
  result.table = table;
  return result;
}

// A failure whose engine code tells nothing still is one.
Problem failureOf(int code) {
  const Problem problem = problemOf(code);
  return problem == Problem::None ? Problem::Inaccessible : problem;
}

Result readOnce(const QString& file, const QList<Wanted>& wanted) {
  const QFileInfo info(file);
  if (!info.isFile() || !info.isReadable()) return failed(Problem::Inaccessible);
  const EncryptedDatabasePtr database = DatabaseGlobal::MakeDatabaseObject(file);
  if (!database->connect())
    return failed(database->refused() ? Problem::Refused : failureOf(database->errorCode()));
  Result result;
  for (const Wanted& w : wanted) {
    const RecordSetPtr rows = database->select(w.table);
    if (!rows)
      return failed(database->refused() ? Problem::Refused : failureOf(database->errorCode()),
                    w.table);
    if (rows->rowCount() < 1) {
      Result empty = failed(Problem::Unreadable, w.table);
      empty.noRow = true;
      return empty;
    }
    QHash<QString, QString>& row = result.rows[w.table];
    try {
      for (const QString& column : w.columns) row.insert(column, rows->field(column));
    } catch (...) {
      return failed(Problem::Unreadable, w.table);  // a column the table should have is missing
    }
  }
  return result;  // the connection closes with its object
}

}  // namespace

QString Result::value(const QString& table, const QString& column) const {
  return rows.value(table).value(column);
}

Result readFirstRows(const QString& file, const QList<Wanted>& wanted) {
  try {
    Result result = readOnce(file, wanted);
    if (result.problem == Problem::Busy) result = readOnce(file, wanted);
    return result;
  } catch (...) {
    return failed(Problem::Inaccessible);
  }
}

Problem problemOf(int sqliteErrorCode) {
  switch (sqliteErrorCode & 0xff) {
    case SQLITE_OK: return Problem::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Problem::Busy;
    default:
      return DatabaseGlobal::ErrorMeansUnreadableFile(sqliteErrorCode) ? Problem::Unreadable
                                                                       : Problem::Inaccessible;
  }
}

}  // namespace DatabaseFileRead
