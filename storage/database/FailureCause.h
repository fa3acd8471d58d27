#pragma once
// What stopped a read or a write of a file, told from the engine's result code and the system's
// error number: the one place where codes become causes, so that every message names the cause
// that really stopped it.
#include <QString>

class EncryptedDatabase;

namespace FailureCause {

enum class Cause {
  None,
  Damaged,       // the file's bytes are not a sound database of the program's
  NoPermission,  // this user may not read or write it, or the place is read-only
  NoRoom,        // the disk (or the user's quota) is full
  Locked,        // another connection or program holds it
  Missing,       // the file or its folder is not there
  Other,         // the system failed in some other way
};

// An engine result code (extended codes too), with the system's error number of the same failure
// when there is one (0 otherwise), which tells the causes of a failed open or I/O apart.
Cause ofDatabase(int sqliteCode, int systemError = 0);

// A system error number (errno).
Cause ofSystem(int systemError);

// The last failure of a database object: a file it refused is damaged; None when it has none.
Cause of(const EncryptedDatabase& database);

// Whether the disk that holds path (or would hold it) has no byte left for this user: what stopped
// a write through a step that does not say why.
bool isFull(const QString& path);

// Where the disk that holds path is, for a message: the folder as the user knows it, and the
// mount point of its disk when that is another folder.
QString diskOf(const QString& path);

// The sentence of a full disk, without its full stop: "There is no room left on the disk that
// holds" and where.
QString noRoomLeft(const QString& path);

}  // namespace FailureCause
