#pragma once
// Every page of a database file of the program's, walked from the schema's and the tables' root
// pages and from the freelist. The quick check of the SQLite the program is built with follows an
// overflow chain only as far as its row needs, and a freelist only as far as the header counts
// it: a chain or a list whose last page leads on into pages in use passes it, and a current
// SQLite finds the file damaged. Here no page is reached twice, each overflow chain ends on its
// last page, and the freelist holds as many pages as the header counts. The program's files hold
// tables only (UntrustedDatabase.h), so any other kind of page is refused too.
#include <QByteArray>
#include <functional>
#include <optional>

#include "storage/database/Refusal.h"

struct sqlite3;

namespace PageWalk {

// Page n (from 1) in the clear, PageCipher::PageSize bytes; none when it cannot be read.
using PageSource = std::function<std::optional<QByteArray>(quint32 page)>;

// Why the pages of a database of pageCount pages do not fit together; none when they do.
Refusal walk(const PageSource& page, quint32 pageCount);

// The same for the main database of a connection, whose pages are read through the connection's
// own open file (closing a second handle on the file would drop the connection's locks) and
// decrypted here. The caller holds a read transaction, so no other connection changes the pages.
Refusal walk(sqlite3* db);

}  // namespace PageWalk
