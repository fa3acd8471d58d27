#pragma once
// Reads the first row of some tables of an encrypted database file through a short connection of
// its own, leaving the program's two databases as they are, and says why when it cannot. Callers
// tell a damaged file, which may be discarded, from a busy or inaccessible one, which must be left
// as it is.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace DatabaseFileRead {

enum class Problem {
  None,
  Unreadable,  // damaged, not a database, made with another key, or a table, row or column missing
  Busy,        // another connection held it locked past the busy timeout, also on a second try
  Inaccessible,  // missing, not readable by this user, or the system failed to read it
  Refused,       // not one of the program's files: its schema, or a read past the program's limits
};

struct Wanted {
  QString table;
  QStringList columns;
};

struct Result {
  Problem problem = Problem::None;
  QString table;       // the table that failed; empty when the file itself did
  bool noRow = false;  // that table is there but holds no row
  QHash<QString, QHash<QString, QString>> rows;  // table -> column -> text (NULL reads as empty)
  QString value(const QString& table, const QString& column) const;
};

// The first row of every wanted table, read completely, or the problem. A busy file is tried a
// second time.
Result readFirstRows(const QString& file, const QList<Wanted>& wanted);

// What an engine result code means for the file.
Problem problemOf(int sqliteErrorCode);

}  // namespace DatabaseFileRead
