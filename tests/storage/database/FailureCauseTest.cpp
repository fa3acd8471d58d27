// The causes that the engine's result codes and the system's error numbers give: every message
// that names a cause names the one these give.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <ostream>

// Defined ahead of the SQLCipher header, as in the other database tests, so that the header is
// read with its codec declarations.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "storage/database/EncryptedDatabase.h"
#include "storage/database/FailureCause.h"
#include "storage/database/PageCipher.h"

namespace FailureCause {

// The cause by name in a failed expectation.
void PrintTo(Cause cause, std::ostream* out) {
  // The cause's value indexes this list, so each name sits at the position of its value in Cause.
  static const char* const names[] = {"None",   "Damaged", "NoPermission", "NoRoom",
                                      "Locked", "Missing", "Other"};
  *out << names[static_cast<int>(cause)];
}

}  // namespace FailureCause

namespace {

using FailureCause::Cause;

// The system number decides the cause only for the cannot-open and I/O codes. For example,
// SQLITE_CANTOPEN gives Missing with ENOENT, NoPermission with EACCES or with no number at all,
// and NoRoom with ENOSPC. The other codes are all given 0 and map on the code alone.
TEST(FailureCauseTest, EachEngineCodeGivesItsCause) {
  const struct {
    const char* what;
    int code;
    int systemError;
    Cause cause;
  } cases[] = {
      {"done", SQLITE_OK, 0, Cause::None},
      {"a row", SQLITE_ROW, 0, Cause::None},
      {"the last row", SQLITE_DONE, 0, Cause::None},
      {"full", SQLITE_FULL, 0, Cause::NoRoom},
      {"full, with the system's number", SQLITE_FULL, ENOSPC, Cause::NoRoom},
      {"cannot open: no such file", SQLITE_CANTOPEN, ENOENT, Cause::Missing},
      {"cannot open: a folder on the path is a file", SQLITE_CANTOPEN, ENOTDIR, Cause::Missing},
      {"cannot open: no permission", SQLITE_CANTOPEN, EACCES, Cause::NoPermission},
      {"cannot open: a read-only place", SQLITE_CANTOPEN, EROFS, Cause::NoPermission},
      {"cannot open: a folder", SQLITE_CANTOPEN, EISDIR, Cause::NoPermission},
      {"cannot open, no system number", SQLITE_CANTOPEN, 0, Cause::NoPermission},
      {"cannot open: no room for the journal", SQLITE_CANTOPEN, ENOSPC, Cause::NoRoom},
      {"I/O error: no room", SQLITE_IOERR_WRITE, ENOSPC, Cause::NoRoom},
      {"I/O error: over quota", SQLITE_IOERR_FSYNC, EDQUOT, Cause::NoRoom},
      {"I/O error: file too large", SQLITE_IOERR_WRITE, EFBIG, Cause::NoRoom},
      {"I/O error: no permission", SQLITE_IOERR_WRITE, EACCES, Cause::NoPermission},
      {"I/O error: not permitted", SQLITE_IOERR_DELETE, EPERM, Cause::NoPermission},
      {"I/O error: the file is gone", SQLITE_IOERR_READ, ENOENT, Cause::Missing},
      {"I/O error: the device is busy", SQLITE_IOERR_LOCK, EBUSY, Cause::Locked},
      {"I/O error: the disk failed", SQLITE_IOERR_READ, EIO, Cause::Other},
      {"I/O error, no system number", SQLITE_IOERR, 0, Cause::Other},
      {"busy", SQLITE_BUSY, 0, Cause::Locked},
      {"busy, extended", SQLITE_BUSY_SNAPSHOT, 0, Cause::Locked},
      {"locked", SQLITE_LOCKED, 0, Cause::Locked},
      {"damaged", SQLITE_CORRUPT, 0, Cause::Damaged},
      {"damaged, extended", SQLITE_CORRUPT_VTAB, 0, Cause::Damaged},
      {"not a database", SQLITE_NOTADB, 0, Cause::Damaged},
      {"a format the engine does not read", SQLITE_FORMAT, 0, Cause::Damaged},
      {"a missing table or column", SQLITE_ERROR, 0, Cause::Damaged},
      {"no permission", SQLITE_PERM, 0, Cause::NoPermission},
      {"not authorized", SQLITE_AUTH, 0, Cause::NoPermission},
      {"read-only", SQLITE_READONLY, 0, Cause::NoPermission},
      {"read-only, extended", SQLITE_READONLY_DBMOVED, 0, Cause::NoPermission},
      {"out of memory", SQLITE_NOMEM, 0, Cause::Other},
      {"interrupted", SQLITE_INTERRUPT, 0, Cause::Other},
      {"too big", SQLITE_TOOBIG, 0, Cause::Other},
      {"misuse", SQLITE_MISUSE, 0, Cause::Other},
      {"not found", SQLITE_NOTFOUND, 0, Cause::Other},
      {"a constraint", SQLITE_CONSTRAINT, 0, Cause::Other},
  };
  // One loop runs every row, so the trace names the row of any failing expectation.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FailureCause::ofDatabase(c.code, c.systemError), c.cause);
  }
}

// ofSystem on its own agrees with the I/O rows above, but not with every cannot-open row. EISDIR
// gives Other here, yet NoPermission under SQLITE_CANTOPEN. ENOTDIR gives Missing in both.
TEST(FailureCauseTest, EachSystemErrorGivesItsCause) {
  const struct {
    int error;
    Cause cause;
  } cases[] = {
      {0, Cause::None},
      {ENOSPC, Cause::NoRoom},
      {EDQUOT, Cause::NoRoom},
      {EFBIG, Cause::NoRoom},
      {EACCES, Cause::NoPermission},
      {EPERM, Cause::NoPermission},
      {EROFS, Cause::NoPermission},
      {ENOENT, Cause::Missing},
      {ENOTDIR, Cause::Missing},
      {EBUSY, Cause::Locked},
      {ETXTBSY, Cause::Locked},
      {EAGAIN, Cause::Locked},
      {EIO, Cause::Other},
      {EISDIR, Cause::Other},
      {EINVAL, Cause::Other},
  };
  // The trace prints the error number of the failing row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(FailureCause::ofSystem(c.error), c.cause);
  }
}

// A connection's failure carries the system's number to the cause, and a refused file is damaged
// whatever code it failed with.
TEST(FailureCauseTest, AFailedConnectionGivesTheCauseOfItsFile) {
  // The files and the folder made below all live in this directory, which goes away with it at the
  // end of the test.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Pages under the program's key: a first page that stops short, and one whose header claims
  // pages of another size.
  QByteArray header(PageCipher::PageSize, '\0');
  // In the SQLite header, offsets 16 and 17 hold the page size big-endian. So 0x10 followed by 0
  // claims 4096 bytes, while every other byte of the page stays zero.
  header[16] = 0x10;
  // Gives back the full path. A failed open only records a failed expectation, and the name is
  // still returned.
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  // Only the first 700 bytes of the encrypted page are kept, so the file stops inside its first
  // page. The second file holds the whole page, with its header claiming the other size.
  const QString cut = write("cut.qvdf", PageCipher::encrypt(header).left(700));
  const QString otherSize = write("other-size.qvdf", PageCipher::encrypt(header));
  // A folder named like a document, so that opening it fails the way a folder does.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.qvdf"));
  // refused marks a file turned away at the connection itself. Both crafted files come out
  // Damaged, but only the one with the other page size is refused.
  const struct {
    const char* what;
    QString file;
    Cause cause;
    bool refused;
  } cases[] = {
      {"no such file", dir.filePath("missing.qvdf"), Cause::Missing, false},
      {"no such folder", dir.filePath("missing/file.qvdf"), Cause::Missing, false},
      {"a folder", dir.filePath("folder.qvdf"), Cause::NoPermission, false},
      {"a first page cut short", cut, Cause::Damaged, false},
      {"pages of another size", otherSize, Cause::Damaged, true},
  };
  // Each case gets a fresh database, so no cause or refusal from an earlier case carries over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EncryptedDatabase database;
    database.setFile(c.file);
    // Before any connection attempt nothing has failed, so the cause is None.
    EXPECT_EQ(FailureCause::of(database), Cause::None);
    EXPECT_FALSE(database.connect());
    // Read after the failed connect, the cause takes the system number of that failure into
    // account: for example, the missing folder gives Missing rather than NoPermission.
    EXPECT_EQ(FailureCause::of(database), c.cause);
    EXPECT_EQ(database.refused(), c.refused);
  }
}

}  // namespace
