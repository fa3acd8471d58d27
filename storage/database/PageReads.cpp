/*
 * Registers, once, a file system named kName that wraps the default one and lets SQLite read a
 * main database only within its first 100 bytes or in whole 1024-byte pages at page boundaries,
 * and a main journal only in fields of up to 8 bytes or whole pages, with a journal header naming
 * another page size also refused. Each File is followed in memory by the default system's file, to
 * which most calls pass on. A refused read zeroes the buffer, returns SQLITE_IOERR_READ and marks
 * the file, which refusedRead asks of a connection's main database through a file-control code of
 * this system.
 */
#include "storage/database/PageReads.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <mutex>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "storage/database/PageCipher.h"

namespace PageReads {
namespace {

constexpr char kName[] = "ak-whole-pages";
// SQLite reads the first bytes of a database file on its own (the header at open, the change
// counter before each transaction); the cipher never sees those reads.
constexpr sqlite3_int64 kRawHeaderBytes = 100;
// A journal's header fields are read four and eight bytes at a time; anything longer is a page.
constexpr int kJournalFieldBytes = 8;
// Asks a file of this system whether it refused a read.
constexpr int kRefusedReadControl = 0x414b0001;

enum class Kind { Other, MainDatabase, MainJournal };

// szOsFile is this struct's size plus the default system's, so the bytes right after it hold the
// real file that real points to.
struct File {
  sqlite3_file base;   // this system's methods
  sqlite3_file* real;  // the default system's file, allocated right after this struct
  Kind kind;
  bool refused;
};

File& fileOf(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
sqlite3_file* realOf(sqlite3_file* f) { return fileOf(f).real; }
sqlite3_vfs* realVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

constexpr int PageSize = PageCipher::PageSize;

bool wholePage(int amount, sqlite3_int64 offset) {
  return amount == PageSize && offset % PageSize == 0;
}

// A main database read of 16 bytes at offset 24 ends at 40 and passes, 1024 bytes at 2048 pass,
// 1024 bytes at 100 are refused; for a journal a 4-byte or a 1024-byte read passes and a 1028-byte
// one is refused; files of any other kind pass unchecked.
bool allowed(const File& file, int amount, sqlite3_int64 offset) {
  switch (file.kind) {
    case Kind::MainDatabase: return offset + amount <= kRawHeaderBytes || wholePage(amount, offset);
    case Kind::MainJournal: return amount <= kJournalFieldBytes || amount == PageSize;
    case Kind::Other: return true;
  }
  return false;
}

// A journal's first header gives the page size of its records at this offset; SQLite resizes
// the pages to it before it rolls anything back, and truncates the file to the header's count of
// pages of that size.
constexpr sqlite3_int64 kJournalPageSizeField = 24;

// Only a 4-byte read exactly at offset 24 of a main journal is looked at, read big-endian: bytes
// 00 00 04 00 give 1024 and pass, 00 00 10 00 give 4096 and are refused.
bool givesOtherPageSize(const File& file, const void* read, int amount, sqlite3_int64 offset) {
  if (file.kind != Kind::MainJournal || offset != kJournalPageSizeField || amount != 4)
    return false;
  const auto* bytes = static_cast<const unsigned char*>(read);
  const quint32 size = quint32(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
  return size != PageSize;
}

// The buffer is zeroed so SQLite never works on unread bytes; the flag is only ever set, so it
// stays set for as long as the file is open.
int refuse(File& file, void* out, int amount) {
  file.refused = true;
  std::memset(out, 0, static_cast<size_t>(amount));
  return SQLITE_IOERR_READ;
}

// Shape is checked before the disk is touched, and the journal's page size only after the bytes
// are read; any other result of the real read, a short read among them, is passed on as it is.
int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  File& file = fileOf(f);
  if (!allowed(file, amount, offset)) return refuse(file, out, amount);
  const int rc = file.real->pMethods->xRead(file.real, out, amount, offset);
  if (rc == SQLITE_OK && givesOtherPageSize(file, out, amount, offset))
    return refuse(file, out, amount);
  return rc;
}

// The real file is closed only when its open set its methods.
int fileClose(sqlite3_file* f) {
  sqlite3_file* real = realOf(f);
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int fileWrite(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
  return realOf(f)->pMethods->xWrite(realOf(f), in, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int fileSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
  return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int fileLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int fileUnlock(sqlite3_file* f, int level) {
  return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* out) {
  return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
// The refused-read code is answered here and never reaches the real file; every other code is
// passed on.
int fileControl(sqlite3_file* f, int op, void* arg) {
  if (op == kRefusedReadControl) {
    *static_cast<int*>(arg) = fileOf(f).refused ? 1 : 0;
    return SQLITE_OK;
  }
  return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int fileDeviceCharacteristics(sqlite3_file* f) {
  return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
  return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}
// Memory-mapped pages would bypass the reads above: none are handed out.
int fileFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
int fileUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// The table takes the real file's version, so SQLite calls only methods the real file has: version
// 2 adds shared memory, version 3 fetching.
sqlite3_io_methods methodsFor(int version) {
  sqlite3_io_methods m{};
  m.iVersion = version;
  m.xClose = fileClose;
  m.xRead = fileRead;
  m.xWrite = fileWrite;
  m.xTruncate = fileTruncate;
  m.xSync = fileSync;
  m.xFileSize = fileSize;
  m.xLock = fileLock;
  m.xUnlock = fileUnlock;
  m.xCheckReservedLock = fileCheckReservedLock;
  m.xFileControl = fileControl;
  m.xSectorSize = fileSectorSize;
  m.xDeviceCharacteristics = fileDeviceCharacteristics;
  if (version >= 2) {
    m.xShmMap = fileShmMap;
    m.xShmLock = fileShmLock;
    m.xShmBarrier = fileShmBarrier;
    m.xShmUnmap = fileShmUnmap;
  }
  if (version >= 3) {
    m.xFetch = fileFetch;
    m.xUnfetch = fileUnfetch;
  }
  return m;
}

// One table for each version the default system's files may have.
const sqlite3_io_methods kMethods[] = {methodsFor(1), methodsFor(2), methodsFor(3)};

// Methods stay null until the real open has set its own, so when that open leaves them unset
// SQLite has nothing of this file to close.
int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File& file = fileOf(f);
  file.base.pMethods = nullptr;
  file.real = reinterpret_cast<sqlite3_file*>(&file + 1);
  file.kind = (flags & SQLITE_OPEN_MAIN_DB)        ? Kind::MainDatabase
              : (flags & SQLITE_OPEN_MAIN_JOURNAL) ? Kind::MainJournal
                                                   : Kind::Other;
  file.refused = false;
  sqlite3_vfs* real = realVfs(vfs);
  const int rc = real->xOpen(real, name, file.real, flags, outFlags);
  if (file.real->pMethods) {
    // A real file of version 3 gets kMethods[2]; any version above 3 also gets the version-3
    // table.
    const int version = std::clamp(file.real->pMethods->iVersion, 1, 3);
    file.base.pMethods = &kMethods[version - 1];
  }
  return rc;
}

int vfsDelete(sqlite3_vfs* vfs, const char* name, int sync) {
  return realVfs(vfs)->xDelete(realVfs(vfs), name, sync);
}
int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return realVfs(vfs)->xAccess(realVfs(vfs), name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return realVfs(vfs)->xFullPathname(realVfs(vfs), name, size, out);
}
// Extension loading always fails, with a message for SQLite to report.
void* vfsDlOpen(sqlite3_vfs*, const char*) { return nullptr; }  // no extensions are loaded
void vfsDlError(sqlite3_vfs*, int size, char* out) {
  sqlite3_snprintf(size, out, "extensions are not loaded");
}
void (*vfsDlSym(sqlite3_vfs*, void*, const char*))(void) { return nullptr; }
void vfsDlClose(sqlite3_vfs*, void*) {}
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
  return realVfs(vfs)->xRandomness(realVfs(vfs), size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int microseconds) {
  return realVfs(vfs)->xSleep(realVfs(vfs), microseconds);
}
int vfsCurrentTime(sqlite3_vfs* vfs, double* now) {
  return realVfs(vfs)->xCurrentTime(realVfs(vfs), now);
}
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
  return realVfs(vfs)->xGetLastError ? realVfs(vfs)->xGetLastError(realVfs(vfs), size, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
  return realVfs(vfs)->xCurrentTimeInt64(realVfs(vfs), now);
}

// The default system is kept in pAppData for every forwarding call; version 2 is claimed only when
// the default system has xCurrentTimeInt64. Registration does not make this system the default,
// and when it fails the name is cleared so every later call returns null.
sqlite3_vfs* registered() {
  static sqlite3_vfs vfs{};
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    if (!real) return;
    vfs.iVersion = real->iVersion >= 2 && real->xCurrentTimeInt64 ? 2 : 1;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = kName;
    vfs.pAppData = real;
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xDlOpen = vfsDlOpen;
    vfs.xDlError = vfsDlError;
    vfs.xDlSym = vfsDlSym;
    vfs.xDlClose = vfsDlClose;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    if (vfs.iVersion >= 2) vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) vfs.zName = nullptr;
  });
  return vfs.zName ? &vfs : nullptr;
}

}  // namespace

const char* vfsName() {
  // Without the system registered, no name matches and every open fails: no file is read
  // unguarded.
  return registered() ? kName : "ak-whole-pages-missing";
}

// True only when the control succeeds and the main file's flag is set; a null connection gives
// false, and so does a main file whose file control does not answer this code with SQLITE_OK.
bool refusedRead(sqlite3* db) {
  int refused = 0;
  return db && sqlite3_file_control(db, "main", kRefusedReadControl, &refused) == SQLITE_OK &&
         refused != 0;
}

}  // namespace PageReads
