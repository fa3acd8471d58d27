#pragma once
// The tables and columns of the program's database files: the only names that may appear in a
// statement. Values never do; they are bound.
#include <QString>
#include <QStringList>
#include <functional>

class EncryptedDatabase;

namespace DatabaseTables {
// The preferences tables that each hold one stored settings dictionary, in the order their error
// numbers count.
inline constexpr const char* SettingsTables[] = {"LocalSettings", "AdminSettings",
                                                 "GlobalPreferences"};
// True for a table of the preferences database or of a document.
bool isKnownTable(const QString& table);
// True for a column that the table declares.
bool isKnownColumn(const QString& table, const QString& column);
// The table's columns in the order its create statement declares them; empty for another name.
QStringList columnsOf(const QString& table);
// Throws the key-not-found kind for a name outside the lists.
void requireTable(const QString& table);
void requireColumn(const QString& table, const QString& column);
// Runs the create statement of each named table, in order, committing after each; names without a
// statement are passed over. What a statement reports is not examined: a table that exists stays.
void createTables(EncryptedDatabase& database, const QStringList& tables,
                  const std::function<QString(const QString&)>& statementFor);
}  // namespace DatabaseTables
