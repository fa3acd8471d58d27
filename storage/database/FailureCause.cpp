#include "storage/database/FailureCause.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "storage/database/EncryptedDatabase.h"
#include "storage/database/QuotedPath.h"

namespace FailureCause {

Cause ofSystem(int systemError) {
  switch (systemError) {
    case 0: return Cause::None;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Cause::NoRoom;
    case EACCES:
    case EPERM:
    case EROFS: return Cause::NoPermission;
    case ENOENT:
    case ENOTDIR: return Cause::Missing;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN: return Cause::Locked;
    default: return Cause::Other;
  }
}

Cause ofDatabase(int sqliteCode, int systemError) {
  switch (sqliteCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return Cause::None;
    case SQLITE_FULL: return Cause::NoRoom;
    case SQLITE_ERROR:  // a table or column the file should have is missing
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:  // not a database, or not readable with the program's key
    case SQLITE_FORMAT: return Cause::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Cause::Locked;
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY: return Cause::NoPermission;
    case SQLITE_CANTOPEN: {
      // The system's number says whether the file was not there or not this user's to open.
      const Cause cause = ofSystem(systemError);
      return cause == Cause::None || cause == Cause::Other ? Cause::NoPermission : cause;
    }
    case SQLITE_IOERR: {
      const Cause cause = ofSystem(systemError);
      return cause == Cause::None ? Cause::Other : cause;
    }
    default: return Cause::Other;
  }
}

Cause of(const EncryptedDatabase& database) {
  if (database.refused()) return Cause::Damaged;
  if (!database.hasError()) return Cause::None;
  const Cause cause = ofDatabase(database.errorCode(), database.systemError());
  // A failure whose engine code tells nothing still is one.
  return cause == Cause::None ? Cause::Other : cause;
}

namespace {

// The nearest folder that exists holds what the path would hold.
QString existingFolderOf(const QString& path) {
  const QFileInfo info(path);
  QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
  while (!QFileInfo(folder).isDir() && folder != QDir::rootPath())
    folder = QFileInfo(folder).absolutePath();
  return folder;
}

}  // namespace

bool isFull(const QString& path) {
  if (path.isEmpty()) return false;
  const QStorageInfo disk(existingFolderOf(path));
  return disk.isValid() && disk.isReady() && disk.bytesAvailable() <= 0;
}

QString diskOf(const QString& path) {
  const QString folder = existingFolderOf(path);
  const QStorageInfo disk(folder);
  const QString root = disk.isValid() ? disk.rootPath() : QString();
  if (root.isEmpty() || QDir(root) == QDir(folder)) return "the folder " + quotedPath(folder);
  return "the folder " + quotedPath(folder) + " (on the disk at " + quotedPath(root) + ")";
}

QString noRoomLeft(const QString& path) {
  return "There is no room left on the disk that holds " + diskOf(path);
}

}  // namespace FailureCause
