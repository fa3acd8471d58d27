#include "fuzz/PlainImage.h"

#include <QFile>
#include <QtEndian>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "BuildSettings.h"

namespace PlainImage {
namespace {

QByteArray programKey() {
  return QByteArray(BuildSettings::DatabaseKeyPrefix) + BuildSettings::DatabasePassword +
         BuildSettings::DatabaseKeySuffix;
}

sqlite3* openFile(const QString& file, int flags, const QByteArray& key) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, flags, nullptr) != SQLITE_OK ||
      (!key.isEmpty() && sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK)) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

bool copyPages(sqlite3* from, sqlite3* to) {
  if (!from || !to) return false;
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) return false;
  const int rc = sqlite3_backup_step(backup, -1);
  return sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE;
}

// Whether the image has the page size and the reserved bytes of the program's encrypted pages.
// SQLCipher's copy into an encrypted file overruns its buffers for any other page size (an empty
// image included), which says nothing about the program.
bool fitsEncryptedPages(const QByteArray& image) {
  constexpr int kPageSize = 1024;
  constexpr int kReserved = 48;
  if (image.size() < kPageSize || !image.startsWith(QByteArray("SQLite format 3\0", 16)) ||
      quint8(image[16]) != kPageSize >> 8 || quint8(image[17]) != 0 ||
      quint8(image[20]) != kReserved)
    return false;
  // A page count beyond the image has the copy run through pages that are not there (the
  // program's own copy checks the count; this one cannot stop half-way).
  const quint32 pages = qFromBigEndian<quint32>(image.constData() + 28);
  return pages <= quint32(image.size() / kPageSize) + 1;
}

}  // namespace

bool encryptTo(const QByteArray& image, const QString& target) {
  const QString plain = target + QStringLiteral(".plain");
  QFile::remove(target);
  if (!fitsEncryptedPages(image)) return false;
  {
    QFile f(plain);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(image) != image.size())
      return false;
  }
  sqlite3* from = openFile(plain, SQLITE_OPEN_READONLY, {});
  sqlite3* to = openFile(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, programKey());
  const bool copied = copyPages(from, to);
  sqlite3_close(from);
  sqlite3_close(to);
  QFile::remove(plain);
  return copied;
}

void deriveKeysQuickly() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) == SQLITE_OK)
    sqlite3_exec(db, "PRAGMA cipher_default_kdf_iter = 1", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

QByteArray decrypt(const QString& file) {
  const QString plain = file + QStringLiteral(".plain");
  QFile::remove(plain);
  sqlite3* from = openFile(file, SQLITE_OPEN_READONLY, programKey());
  sqlite3* to = openFile(plain, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, {});
  const bool copied = copyPages(from, to);
  sqlite3_close(from);
  sqlite3_close(to);
  QByteArray image;
  QFile f(plain);
  if (copied && f.open(QIODevice::ReadOnly)) image = f.readAll();
  f.remove();
  return image;
}

}  // namespace PlainImage
