#pragma once
// Reads the first row of some tables of an encrypted database file through a short connection of
// its own, leaving the program's two databases as they are, and says why when it cannot. A file is
// read only when the engine's quick check finds it sound: a page reached twice, by a loop of an
// overflow chain or of the freelist, or by two b-trees, reads as text that was never stored,
// without any error. Callers tell a damaged file, which may be discarded, from a busy or
// inaccessible one, which must be left as it is.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "storage/database/FailureCause.h"

namespace DatabaseFileRead {

enum class Problem {
  None,
  Unreadable,  // damaged, not a database, made with another key, or a table, row or column missing
  Busy,        // another connection held it locked past the busy timeout, also on a second try
  Inaccessible,  // missing, not readable by this user, or the system failed to read it
  Refused,       // not one of the program's files: its schema, its pages, or a read past the limits
};

struct Wanted {
  QString table;
  QStringList columns;
};

struct Result {
  Problem problem = Problem::None;
  QString table;       // the table that failed; empty when the file itself did
  bool noRow = false;  // that table is there but holds no row
  FailureCause::Cause cause = FailureCause::Cause::None;  // what stopped the read
  QHash<QString, QHash<QString, QString>> rows;  // table -> column -> text (NULL reads as empty)
  QString value(const QString& table, const QString& column) const;
};

// The first row of every wanted table, read completely, or the problem. A busy file is tried a
// second time.
Result readFirstRows(const QString& file, const QList<Wanted>& wanted);

// One value that a write put into the first row of a table.
struct Written {
  QString table;
  QString column;
  QString value;
};

// Whether the file, read as above, holds exactly what was written: the problem, or
// Problem::Unreadable when a value reads back otherwise (tables that overlap write one row over
// another without any error).
Result readBack(const QString& file, const QList<Written>& written);

}  // namespace DatabaseFileRead
