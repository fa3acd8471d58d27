#pragma once
// Every database file is input from outside: a document comes from anyone, every build shares the
// key, and SQLite runs whatever schema a file holds. So each connection of the program is guarded
// from the moment it opens:
//  - limits set to what the program's own files and statements need;
//  - a budget of virtual-machine steps for each statement, past which the statement stops;
//  - while it opens, an authorizer that lets through only reads of the program's tables and the
//    one pragma the open runs;
// and the file's first page, decrypted before SQLite reads the file, must give the pages of the
// program's encrypted files; its schema, read from that page before SQLite parses it, must be
// exactly tables of the program's list (DatabaseTables.h), each declared with its columns as the
// program declares it and with a root page of its own within the file: no views, triggers,
// indexes or other objects.
#include <QList>
#include <QString>

#include "storage/database/Refusal.h"
#include "storage/database/SchemaPage.h"

struct sqlite3;

namespace UntrustedDatabase {

// The longest text, and the largest row, that a connection reads or writes: a text as large as the
// largest import at four bytes a character. SQLite's own limit on rows makes a row the program
// wrote never larger.
inline constexpr int MaxRowBytes = 256 * 1024 * 1024;
// How often the budget is looked at (virtual-machine steps), and how many looks a statement may
// take: about a million steps, where the program's own statements take a few hundred.
inline constexpr int StepsPerLook = 1000;
inline constexpr int LooksPerStatement = 1000;

// Limits, budget and authorizer on one connection, for as long as the connection is open.
class Guard {
 public:
  explicit Guard(sqlite3* db);
  ~Guard();
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

  // A new statement starts with the whole budget.
  void startStatement();
  // Whether the last statement stopped because its budget ran out.
  bool budgetSpent() const { return spent_; }
  // The file has passed its checks: the authorizer of the open is lifted.
  void endOpen();

 private:
  static int onProgress(void* guard);
  sqlite3* db_;
  int looks_ = 0;
  bool spent_ = false;
};

struct SchemaVerdict {
  int errorCode = 0;  // not 0 when the file's pages could not be read at all (a wrong key)
  Refusal refusal;    // why a file that was read is not one of the program's; none when it is
  bool refused() const { return refusal.refused(); }
};

// Reads the schema of the connection's file from its first page, without SQLite parsing it. A
// file whose pages are not the cipher's (PageReads.h) is refused before any page is decrypted at
// the size its header claims (see fileGeometryRefusal, which the open runs first).
SchemaVerdict checkSchema(sqlite3* db);

// Why a database image's header does not give the pages of the program's encrypted files (their
// size, reserved bytes and format), or none when it does.
Refusal geometryRefusal(const QByteArray& imageStart);

// The same for an encrypted file, its first page decrypted here before SQLite reads any of it
// (PageCipher.h); and a file of the program's whose last page is cut short. None too when that
// page does not decrypt with the program's key: SQLite then fails on it at the cipher's own page
// size, and says why.
Refusal fileGeometryRefusal(const QString& file);

// Why schema rows are not the program's, or none when they are (an empty schema is: a new file).
// Each table has pages of its own, within the database's pageCount pages.
Refusal schemaRefusal(const QList<SchemaPage::Row>& rows, qint64 pageCount);

}  // namespace UntrustedDatabase
