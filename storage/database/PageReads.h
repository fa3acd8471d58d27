#pragma once
// The file system under every connection of the program: SQLite may read the main database file
// only in whole pages of the cipher's size at page boundaries (beside the raw header bytes it reads
// itself), and a journal only when its header gives that page size, its records at that size.
// SQLCipher decrypts every page at the page size fixed when the key was set, while SQLite resizes
// its buffers to whatever a decrypted header claims: the open checks the file's first page before
// SQLite reads it (UntrustedDatabase::fileGeometryRefusal), and this stops what the check cannot
// see, such as a hot journal of another page size beside the file. A refused read fails before the
// cipher sees it, and the connection records it.
struct sqlite3;

namespace PageReads {

// The name to give sqlite3_open_v2; the file system is registered at the first call.
const char* vfsName();

// Whether the connection's main file was asked for a read of some other size or place.
bool refusedRead(sqlite3* db);

}  // namespace PageReads
