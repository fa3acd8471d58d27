#pragma once
// Database files made as an outsider makes them: a plain SQLite database written with any
// statements (SQLCipher with an empty key is plain SQLite), encrypted with the program's key
// through sqlcipher_export; and, for what no statement makes, a schema row rewritten in place or
// a decrypted page changed and encrypted again.
#include <QByteArray>
#include <QString>
#include <functional>

namespace CraftedDatabase {

// The program's key, as the build settings give it.
QByteArray programKey();

// The program's own document tables with one row each, as a new document holds them.
QString documentTables();

// Writes a plain database with the statements at plain, then encrypts it into target (replaced if
// it exists) with the program's key. Empty when it worked, otherwise what failed.
QString make(const QString& target, const QString& statements);

// Replaces the stored create statement of the named object of an encrypted file, as an editor of
// the file's pages would; empty when it worked.
QString rewriteSchema(const QString& target, const QString& name, const QString& sql);

// Decrypts page 1 of an encrypted file with the program's key, sets the bytes at offset, and
// encrypts it again, as an editor of the file's pages would; empty when it worked.
QString setFirstPageBytes(const QString& target, int offset, const QByteArray& bytes);

// Points the named table's schema row at another root page, as an editor of the schema would.
QString setRootPage(const QString& target, const QString& name, qint64 page);

// Sets the named column of every row of the table to value, through the program's key, and
// leaves the file without free pages.
QString setColumn(const QString& target, const QString& table, const QString& column,
                  const QString& value);

// Runs statements on an encrypted file with the program's key, and leaves it without free pages.
QString execute(const QString& target, const QString& statements);

// Decrypts every page of an encrypted file with the program's key, lets edit change the plain
// image (pages of PageCipher::PageSize, page 1 first) and encrypts it again under the same salt,
// as an editor of the file's pages would. edit returns empty when it could make its change.
QString editPages(const QString& target, const std::function<QString(QByteArray& image)>& edit);

// Where the pages of a plain image say things, for the edits above.
namespace Pages {
// The byte at which page n (counting from 1) starts.
qsizetype start(qint64 page);
quint32 number(const QByteArray& image, qsizetype at);
void setNumber(QByteArray& image, qsizetype at, quint32 value);
// The root page of the named table, from the schema on page 1; 0 when it is not there.
qint64 rootPage(const QByteArray& image, const QString& table);
// The name of the last table of the schema.
QString lastTable(const QByteArray& image);
// The byte that holds the first overflow page of the table's first row, whose root page is a
// leaf; -1 when the row does not overflow.
qsizetype firstOverflowField(const QByteArray& image, qint64 rootPage);
// Appends a page of zeros and counts it in the header; gives its number.
qint64 appendPage(QByteArray& image);
}  // namespace Pages

}  // namespace CraftedDatabase
