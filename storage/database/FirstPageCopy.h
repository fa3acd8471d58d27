#pragma once
// The first page of a connection's database as its pager reads it (decrypted), copied into memory
// without SQLite parsing the schema that page holds. SQLite runs the statements of the schema as
// soon as any query is prepared, so this is the only safe way to look at a file from outside
// before trusting it.
#include <QByteArray>

struct sqlite3;

namespace FirstPageCopy {

struct Result {
  int errorCode = 0;  // an SQLite result code; not 0 when the pages could not be read
  QByteArray start;   // the image's first bytes, its whole first page among them; empty for a
                      // database without pages
  int pageCount = 0;  // the database's pages, as its header and the file's size give them
};

// Copies the main database of the connection through the backup API into a database that lives
// only in memory and keeps only its first 64 KiB: no plain text reaches a disk.
Result copy(sqlite3* db);

}  // namespace FirstPageCopy
