#include "storage/database/FirstPageCopy.h"

#include <QAtomicInteger>
#include <cstring>
#include <string>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace FirstPageCopy {
namespace {

// The largest page SQLite writes: the first page lies within these bytes of the file.
constexpr qsizetype kKeptBytes = 65536;

// A file system of one call: every file lives in memory, of which only the start is kept and the
// rest is dropped. The copy only writes; nothing it drops is read back.
struct MemoryFiles {
  sqlite3_vfs vfs{};
  sqlite3_vfs* base = nullptr;
  std::string name;
  QByteArray mainStart;  // the start of the main database file
};

struct MemoryFile {
  sqlite3_file base;
  QByteArray* kept;
  QByteArray scratch;  // journals and the like
  sqlite3_int64 size;
};

MemoryFile& fileOf(sqlite3_file* f) { return *reinterpret_cast<MemoryFile*>(f); }

int fileClose(sqlite3_file* f) {
  fileOf(f).~MemoryFile();
  return SQLITE_OK;
}

int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  const MemoryFile& file = fileOf(f);
  const qsizetype have =
      offset < file.kept->size() ? std::min<qsizetype>(amount, file.kept->size() - offset) : 0;
  if (have > 0) std::memcpy(out, file.kept->constData() + offset, static_cast<size_t>(have));
  if (have == amount) return SQLITE_OK;
  std::memset(static_cast<char*>(out) + have, 0, static_cast<size_t>(amount - have));
  return offset + amount > file.size ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int fileWrite(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
  MemoryFile& file = fileOf(f);
  if (offset < kKeptBytes) {
    const qsizetype kept = std::min<qsizetype>(amount, kKeptBytes - offset);
    if (file.kept->size() < offset + kept) file.kept->resize(offset + kept, '\0');
    std::memcpy(file.kept->data() + offset, in, static_cast<size_t>(kept));
  }
  file.size = std::max<sqlite3_int64>(file.size, offset + amount);
  return SQLITE_OK;
}

int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
  MemoryFile& file = fileOf(f);
  file.size = std::min(file.size, size);
  if (file.kept->size() > size) file.kept->truncate(static_cast<qsizetype>(size));
  return SQLITE_OK;
}

int fileSync(sqlite3_file*, int) { return SQLITE_OK; }

int fileSize(sqlite3_file* f, sqlite3_int64* size) {
  *size = fileOf(f).size;
  return SQLITE_OK;
}

int fileLock(sqlite3_file*, int) { return SQLITE_OK; }

int fileCheckReservedLock(sqlite3_file*, int* reserved) {
  *reserved = 0;
  return SQLITE_OK;
}

int fileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int fileSectorSize(sqlite3_file*) { return 512; }
int fileDeviceCharacteristics(sqlite3_file*) { return 0; }

sqlite3_io_methods fileMethods() {
  sqlite3_io_methods methods{};
  methods.iVersion = 1;
  methods.xClose = fileClose;
  methods.xRead = fileRead;
  methods.xWrite = fileWrite;
  methods.xTruncate = fileTruncate;
  methods.xSync = fileSync;
  methods.xFileSize = fileSize;
  methods.xLock = fileLock;
  methods.xUnlock = fileLock;
  methods.xCheckReservedLock = fileCheckReservedLock;
  methods.xFileControl = fileControl;
  methods.xSectorSize = fileSectorSize;
  methods.xDeviceCharacteristics = fileDeviceCharacteristics;
  return methods;
}

const sqlite3_io_methods kFileMethods = fileMethods();

MemoryFiles& filesOf(sqlite3_vfs* vfs) { return *static_cast<MemoryFiles*>(vfs->pAppData); }

int vfsOpen(sqlite3_vfs* vfs, const char*, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = new (f) MemoryFile{{&kFileMethods}, nullptr, {}, 0};
  file->kept = (flags & SQLITE_OPEN_MAIN_DB) ? &filesOf(vfs).mainStart : &file->scratch;
  if (outFlags) *outFlags = flags;
  return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char*, int) { return SQLITE_OK; }

int vfsAccess(sqlite3_vfs*, const char*, int, int* result) {
  *result = 0;  // no journal of an earlier run exists
  return SQLITE_OK;
}

int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  sqlite3_snprintf(size, out, "%s", name);
  return SQLITE_OK;
}

int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
  return filesOf(vfs).base->xRandomness(filesOf(vfs).base, size, out);
}

int vfsSleep(sqlite3_vfs* vfs, int microseconds) {
  return filesOf(vfs).base->xSleep(filesOf(vfs).base, microseconds);
}

int vfsCurrentTime(sqlite3_vfs* vfs, double* now) {
  return filesOf(vfs).base->xCurrentTime(filesOf(vfs).base, now);
}

int vfsGetLastError(sqlite3_vfs*, int, char*) { return 0; }

// Whether the file of the connection's main database can hold the page count its header gives:
// no page is smaller than 512 bytes.
bool countFits(sqlite3* db, int pages) {
  sqlite3_file* file = nullptr;
  sqlite3_int64 size = 0;
  if (pages < 0 ||
      sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
    return false;
  return pages <= size / 512;
}

// A name of its own for every call, so that calls never share files.
std::string freshName() {
  static QAtomicInteger<quint64> counter;
  return "ak-first-page-" + std::to_string(counter.fetchAndAddRelaxed(1));
}

}  // namespace

Result copy(sqlite3* db) {
  MemoryFiles files;
  files.base = sqlite3_vfs_find(nullptr);
  if (!files.base) return {SQLITE_ERROR, {}};
  files.name = freshName();
  sqlite3_vfs& vfs = files.vfs;
  vfs.iVersion = 1;
  vfs.szOsFile = sizeof(MemoryFile);
  vfs.mxPathname = 256;
  vfs.zName = files.name.c_str();
  vfs.pAppData = &files;
  vfs.xOpen = vfsOpen;
  vfs.xDelete = vfsDelete;
  vfs.xAccess = vfsAccess;
  vfs.xFullPathname = vfsFullPathname;
  vfs.xRandomness = vfsRandomness;
  vfs.xSleep = vfsSleep;
  vfs.xCurrentTime = vfsCurrentTime;
  vfs.xGetLastError = vfsGetLastError;
  if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) return {SQLITE_ERROR, {}};

  Result result;
  sqlite3* target = nullptr;
  int rc = sqlite3_open_v2(files.name.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           files.name.c_str());
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", db, "main");
    if (!backup) {
      rc = sqlite3_errcode(target);
    } else {
      // The first page tells the page count; a count the file is too small to hold would have
      // the copy run through billions of pages that are not there.
      rc = sqlite3_backup_step(backup, 1);
      result.pageCount = sqlite3_backup_pagecount(backup);
      if (rc == SQLITE_OK) rc = countFits(db, result.pageCount) ? rc : SQLITE_CORRUPT;
      if (rc == SQLITE_OK) rc = sqlite3_backup_step(backup, -1);
      const int finished = sqlite3_backup_finish(backup);
      rc = rc == SQLITE_DONE ? finished : rc;
    }
  }
  sqlite3_close_v2(target);
  sqlite3_vfs_unregister(&vfs);
  result.errorCode = rc;
  if (rc == SQLITE_OK) result.start = files.mainStart;
  return result;
}

}  // namespace FirstPageCopy
