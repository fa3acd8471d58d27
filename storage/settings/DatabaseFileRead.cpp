/*
 * Reads the named columns of the first row of each wanted table from an encrypted database file
 * and sorts any failure into a Problem, which tells the caller what to do, and a Cause, which says
 * why. readFirstRows retries once when the file is busy. readBack groups the written cells by
 * table, reads them the same way and compares them with what was written. Each read opens its own
 * database object, and the connection closes when that object goes.
 */
#include "storage/settings/DatabaseFileRead.h"

#include <QFileInfo>
#include <algorithm>

#include "storage/settings/DatabaseGlobal.h"

namespace DatabaseFileRead {
namespace {

using FailureCause::Cause;

Result failed(Problem problem, Cause cause, const QString& table = {}) {
  Result result;
  result.problem = problem;
  result.cause = cause;
  result.table = table;
  return result;
}

// The failure of the database's last operation.
Result failed(const EncryptedDatabase& database, const QString& table = {}) {
  // A refused file is checked first: it gets its own Problem, although its cause is Damaged, and
  // so is not treated as an unreadable file.
  if (database.refused()) return failed(Problem::Refused, Cause::Damaged, table);
  Cause cause = FailureCause::of(database);
  // A failed operation that names no cause still gets one, Other, so a failure never carries
  // Cause::None.
  if (cause == Cause::None) cause = Cause::Other;
  const Problem problem = cause == Cause::Damaged  ? Problem::Unreadable
                          : cause == Cause::Locked ? Problem::Busy
                                                   : Problem::Inaccessible;
  return failed(problem, cause, table);
}

Result readOnce(const QString& file, const QList<Wanted>& wanted) {
  const QFileInfo info(file);
  if (!info.exists()) return failed(Problem::Inaccessible, Cause::Missing);
  if (!info.isFile() || !info.isReadable())
    return failed(Problem::Inaccessible, Cause::NoPermission);
  const EncryptedDatabasePtr database = DatabaseGlobal::MakeDatabaseObject(file);
  if (!database->connect() || !database->quickCheckPasses()) return failed(*database);
  Result result;
  for (const Wanted& w : wanted) {
    const RecordSetPtr rows = database->select(w.table);
    if (!rows) return failed(*database, w.table);
    // A table with no rows counts as damaged; noRow tells this case apart from a missing column.
    if (rows->rowCount() < 1) {
      Result empty = failed(Problem::Unreadable, Cause::Damaged, w.table);
      empty.noRow = true;
      return empty;
    }
    QHash<QString, QString>& row = result.rows[w.table];
    try {
      for (const QString& column : w.columns) row.insert(column, rows->field(column));
    } catch (...) {
      // A column the table should have is missing.
      return failed(Problem::Unreadable, Cause::Damaged, w.table);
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
    // Only one retry: the second result is returned whatever it is.
    if (result.problem == Problem::Busy) result = readOnce(file, wanted);
    return result;
  } catch (...) {
    // Any exception during a read becomes Inaccessible with cause Other.
    return failed(Problem::Inaccessible, Cause::Other);
  }
}

Result readBack(const QString& file, const QList<Written>& written) {
  QList<Wanted> wanted;
  for (const Written& w : written) {
    auto it = std::find_if(wanted.begin(), wanted.end(),
                           [&](const Wanted& table) { return table.table == w.table; });
    // Written cells (T,A) and (T,B) become a single Wanted entry for T with the columns A and B.
    if (it == wanted.end()) it = wanted.insert(wanted.end(), {w.table, {}});
    it->columns.append(w.column);
  }
  Result read = readFirstRows(file, wanted);
  if (read.problem != Problem::None) return read;
  // A value that reads back differently from what was written counts as damage to that table.
  for (const Written& w : written)
    if (read.value(w.table, w.column) != w.value)
      return failed(Problem::Unreadable, Cause::Damaged, w.table);
  return read;
}

}  // namespace DatabaseFileRead
