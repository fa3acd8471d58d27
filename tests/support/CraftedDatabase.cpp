/*
 * Makes and alters encrypted database files for tests. run opens a file with SQLite, keys it when
 * a key is given, executes statements and returns the error text, or empty text on success. make
 * writes a plain database, then copies it into an encrypted file through ATTACH with a KEY and
 * sqlcipher_export. The other functions either run statements under programKey, or decrypt pages
 * with PageCipher, change them and encrypt them again under the file's own salt. Pages reads and
 * writes big-endian numbers and SQLite b-tree fields in a decrypted image.
 */
#include "tests/support/CraftedDatabase.h"

#include <QFile>
#include <QString>

// SQLITE_HAS_CODEC must be defined before sqlite3.h, so that the header declares sqlite3_key.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "BuildSettings.h"
#include "storage/database/PageCipher.h"
#include "storage/database/SchemaPage.h"

namespace CraftedDatabase {
namespace {

// Runs the statements on the file (created when missing), keyed with key unless it is empty.
QString run(const QString& file, const QByteArray& key, const QString& statements) {
  sqlite3* db = nullptr;
  QString failure;
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      (!key.isEmpty() && sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK)) {
    failure = QStringLiteral("cannot open ") + file;
  } else {
    char* error = nullptr;
    if (sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
      failure = QString::fromUtf8(error ? error : "failed") + " in: " + statements.left(120);
    sqlite3_free(error);
  }
  // sqlite3_open_v2 can give a handle even when it fails, so the handle is closed on every path;
  // closing a null handle does nothing.
  sqlite3_close(db);
  return failure;
}

// Doubles each single quote to make an SQL string literal: it's becomes 'it''s'.
QString quotedLiteral(const QString& text) {
  return '\'' + QString(text).replace(u'\'', QStringLiteral("''")) + '\'';
}

}  // namespace

// Joins the prefix, the password and the suffix from BuildSettings, in that order.
QByteArray programKey() {
  return QByteArray(BuildSettings::DatabaseKeyPrefix) + BuildSettings::DatabasePassword +
         BuildSettings::DatabaseKeySuffix;
}

// Both DicData cells hold "AAAAAA==", the stored text of an empty dictionary.
QString documentTables() {
  return QStringLiteral(
      "CREATE TABLE Preferences  (DicData Varchar );"
      "CREATE TABLE DocumentSettings  (DicData Varchar, DefaultItem Boolean, ThumbNail Binary, "
      "JobName Varchar, DocText Varchar, VersionInfo Integer, ProtectedItem Boolean, "
      "Password Varchar );"
      "INSERT INTO Preferences VALUES ('AAAAAA==');"
      "INSERT INTO DocumentSettings (DicData, JobName, DocText) "
      "VALUES ('AAAAAA==', 'Crafted', 'crafted text');");
}

QString make(const QString& target, const QString& statements) {
  const QString plain = target + QStringLiteral(".plain");
  // Removing both files first means the plain database starts empty and the export creates a new
  // target.
  QFile::remove(plain);
  QFile::remove(target);
  // An empty key leaves the plain database unencrypted.
  QString failure = run(plain, {}, statements);
  if (failure.isEmpty()) {
    failure = run(plain, {},
                  "ATTACH DATABASE " + quotedLiteral(target) + " AS crafted KEY " +
                      quotedLiteral(QString::fromLatin1(programKey())) +
                      "; SELECT sqlcipher_export('crafted'); DETACH DATABASE crafted;");
  }
  // The plain copy is removed even when a step failed.
  QFile::remove(plain);
  return failure;
}

QString rewriteSchema(const QString& target, const QString& name, const QString& sql) {
  // writable_schema allows an UPDATE of sqlite_master, so the stored create statement changes
  // without the engine checking it.
  return run(target, programKey(),
             "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = " + quotedLiteral(sql) +
                 " WHERE name = " + quotedLiteral(name) + "; PRAGMA writable_schema = OFF;");
}

QString setFirstPageBytes(const QString& target, int offset, const QByteArray& bytes) {
  QFile file(target);
  if (!file.open(QIODevice::ReadWrite)) return QStringLiteral("cannot open ") + target;
  const QByteArray encrypted = file.readAll();
  // Only the first PageSize bytes, page 1, are decrypted.
  const auto plain = PageCipher::decrypt(encrypted.left(PageCipher::PageSize));
  if (!plain || plain->isEmpty()) return QStringLiteral("page 1 does not decrypt: ") + target;
  QByteArray page = *plain;
  // replace with the same length keeps the page at its size.
  page.replace(offset, bytes.size(), bytes);
  // The salt is the file's first SaltSize bytes, reused so the rest of the file still decrypts.
  const QByteArray again = PageCipher::encrypt(page, encrypted.left(PageCipher::SaltSize));
  // Writes back over page 1 only, and every later page stays as it was.
  if (!file.seek(0) || file.write(again) != again.size()) return QStringLiteral("cannot write");
  return {};
}

QString setRootPage(const QString& target, const QString& name, qint64 page) {
  return run(
      target, programKey(),
      "PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = " + QString::number(page) +
          " WHERE name = " + quotedLiteral(name) + "; PRAGMA writable_schema = OFF;");
}

QString setColumn(const QString& target, const QString& table, const QString& column,
                  const QString& value) {
  // VACUUM rebuilds the file, so no free pages are left. The table and column names are
  // double-quoted as given, while the value is quoted through quotedLiteral.
  return run(
      target, programKey(),
      "UPDATE \"" + table + "\" SET \"" + column + "\" = " + quotedLiteral(value) + "; VACUUM;");
}

QString execute(const QString& target, const QString& statements) {
  return run(target, programKey(), statements + "; VACUUM;");
}

QString editPages(const QString& target, const std::function<QString(QByteArray& image)>& edit) {
  QFile file(target);
  if (!file.open(QIODevice::ReadWrite)) return QStringLiteral("cannot open ") + target;
  const QByteArray encrypted = file.readAll();
  auto image = PageCipher::decrypt(encrypted);
  if (!image || image->isEmpty()) return QStringLiteral("the pages do not decrypt: ") + target;
  if (const QString failure = edit(*image); !failure.isEmpty()) return failure;
  const QByteArray again = PageCipher::encrypt(*image, encrypted.left(PageCipher::SaltSize));
  // The file is truncated before writing, since an edit may have appended pages and the file must
  // hold exactly the new image.
  if (!file.resize(0) || file.write(again) != again.size()) return QStringLiteral("cannot write");
  return {};
}

namespace Pages {
namespace {

// The usable size of a page, the page size less the bytes reserved at each page's end.
constexpr int kUsable = PageCipher::PageSize - PageCipher::ReservedBytes;

quint8 byteAt(const QByteArray& image, qsizetype at) { return static_cast<quint8>(image[at]); }

// Reads an SQLite varint and moves at past it. Up to eight bytes give 7 bits each while the high
// bit is set, and a ninth byte gives all 8 bits: 0x81 0x00 reads as 128.
quint64 varint(const QByteArray& image, qsizetype& at) {
  quint64 value = 0;
  for (int i = 0; i < 9; ++i) {
    const quint8 b = byteAt(image, at++);
    if (i == 8) return (value << 8) | b;
    value = (value << 7) | (b & 0x7F);
    if (!(b & 0x80)) break;
  }
  return value;
}

}  // namespace

// Page 1 starts at byte 0, and page 3 at byte 2 * PageSize.
qsizetype start(qint64 page) { return qsizetype(page - 1) * PageCipher::PageSize; }

quint32 number(const QByteArray& image, qsizetype at) {
  return quint32(byteAt(image, at)) << 24 | quint32(byteAt(image, at + 1)) << 16 |
         quint32(byteAt(image, at + 2)) << 8 | byteAt(image, at + 3);
}

void setNumber(QByteArray& image, qsizetype at, quint32 value) {
  for (int i = 0; i < 4; ++i) image[at + i] = char(value >> (24 - 8 * i) & 0xff);
}

qint64 rootPage(const QByteArray& image, const QString& table) {
  const auto rows = SchemaPage::read(image);
  if (rows)
    for (const SchemaPage::Row& row : *rows)
      if (row.name == table) return row.rootPage;
  // 0 also when the schema on page 1 cannot be read.
  return 0;
}

QString lastTable(const QByteArray& image) {
  const auto rows = SchemaPage::read(image);
  return rows && !rows->isEmpty() ? rows->last().name : QString();
}

qsizetype firstOverflowField(const QByteArray& image, qint64 rootPage) {
  const qsizetype page = start(rootPage);
  // Page 1 holds the 100-byte file header before its b-tree header.
  const qsizetype header = page + (rootPage == 1 ? 100 : 0);
  // Only a table leaf page (type 0x0D) with at least one cell is used. The first cell pointer at
  // header + 8 counts from the page's start.
  if (rootPage < 1 || header + 8 > image.size() || byteAt(image, header) != 0x0D ||
      (byteAt(image, header + 3) << 8 | byteAt(image, header + 4)) < 1)
    return -1;
  qsizetype at = page + (byteAt(image, header + 8) << 8 | byteAt(image, header + 9));
  const quint64 payload = varint(image, at);
  varint(image, at);  // the rowid
  // SQLite's rule for the bytes of a table row kept on its leaf page.
  const quint64 maxLocal = kUsable - 35;
  // If kUsable were 1000, maxLocal is 965 and minLocal is 988 * 32 / 255 - 23 = 100. A payload of
  // 3000 gives a spill of 100 + 2900 % 996 = 1008, which is above 965, so 100 bytes stay local and
  // the overflow page number sits at at + 100.
  if (payload <= maxLocal) return -1;
  const quint64 minLocal = (kUsable - 12) * 32 / 255 - 23;
  const quint64 spill = minLocal + (payload - minLocal) % (kUsable - 4);
  return at + qsizetype(spill <= maxLocal ? spill : minLocal);
}

qint64 appendPage(QByteArray& image) {
  image.append(QByteArray(PageCipher::PageSize, '\0'));
  const qint64 page = image.size() / PageCipher::PageSize;
  // Offset 28 of the SQLite file header holds the database size in pages, here the new total.
  setNumber(image, 28, quint32(page));
  return page;
}

}  // namespace Pages

}  // namespace CraftedDatabase
