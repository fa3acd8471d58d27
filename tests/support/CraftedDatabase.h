#pragma once
// Database files made as an outsider makes them: a plain SQLite database written with any
// statements (SQLCipher with an empty key is plain SQLite), encrypted with the program's key
// through sqlcipher_export; and, for what no statement makes, a schema row rewritten in place or
// a decrypted page changed and encrypted again.
#include <QByteArray>
#include <QString>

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

}  // namespace CraftedDatabase
