#include "tests/support/CraftedDatabase.h"

#include <QFile>
#include <QString>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "BuildSettings.h"
#include "storage/PageCipher.h"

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
  sqlite3_close(db);
  return failure;
}

QString quotedLiteral(const QString& text) {
  return '\'' + QString(text).replace(u'\'', QStringLiteral("''")) + '\'';
}

}  // namespace

QByteArray programKey() {
  return QByteArray(BuildSettings::DatabaseKeyPrefix) + BuildSettings::DatabasePassword +
         BuildSettings::DatabaseKeySuffix;
}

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
  QFile::remove(plain);
  QFile::remove(target);
  QString failure = run(plain, {}, statements);
  if (failure.isEmpty()) {
    failure = run(plain, {},
                  "ATTACH DATABASE " + quotedLiteral(target) + " AS crafted KEY " +
                      quotedLiteral(QString::fromLatin1(programKey())) +
                      "; SELECT sqlcipher_export('crafted'); DETACH DATABASE crafted;");
  }
  QFile::remove(plain);
  return failure;
}

QString rewriteSchema(const QString& target, const QString& name, const QString& sql) {
  return run(target, programKey(),
             "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = " + quotedLiteral(sql) +
                 " WHERE name = " + quotedLiteral(name) + "; PRAGMA writable_schema = OFF;");
}

QString setFirstPageBytes(const QString& target, int offset, const QByteArray& bytes) {
  QFile file(target);
  if (!file.open(QIODevice::ReadWrite)) return QStringLiteral("cannot open ") + target;
  const QByteArray encrypted = file.readAll();
  const auto plain = PageCipher::decrypt(encrypted.left(PageCipher::PageSize));
  if (!plain || plain->isEmpty()) return QStringLiteral("page 1 does not decrypt: ") + target;
  QByteArray page = *plain;
  page.replace(offset, bytes.size(), bytes);
  const QByteArray again = PageCipher::encrypt(page, encrypted.left(PageCipher::SaltSize));
  if (!file.seek(0) || file.write(again) != again.size()) return QStringLiteral("cannot write");
  return {};
}

QString setRootPage(const QString& target, const QString& name, qint64 page) {
  return run(
      target, programKey(),
      "PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = " + QString::number(page) +
          " WHERE name = " + quotedLiteral(name) + "; PRAGMA writable_schema = OFF;");
}

}  // namespace CraftedDatabase
