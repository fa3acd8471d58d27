#include "storage/database/DatabaseTables.h"

#include <QHash>

#include "core/Errors.h"
#include "storage/database/EncryptedDatabase.h"

namespace DatabaseTables {
namespace {

const QHash<QString, QStringList>& tables() {
  // Each table's columns in the order of its create statement.
  static const QHash<QString, QStringList> known{
      // The preferences database.
      {"LocalSettings", {"DicData"}},
      {"AdminSettings", {"DicData"}},
      {"GlobalPreferences", {"DicData"}},
      {"RecentFiles", {"FileName", "FilePath", "ModifiedDate", "ThumbNail"}},
      // A document.
      {"DocumentSettings",
       {"DicData", "DefaultItem", "ThumbNail", "JobName", "DocText", "VersionInfo", "ProtectedItem",
        "Password"}},
      {"Preferences", {"DicData"}},
  };
  return known;
}

}  // namespace

bool isKnownTable(const QString& table) { return tables().contains(table); }

bool isKnownColumn(const QString& table, const QString& column) {
  const auto it = tables().constFind(table);
  return it != tables().constEnd() && it->contains(column);
}

QStringList columnsOf(const QString& table) { return tables().value(table); }

void requireTable(const QString& table) {
  if (!isKnownTable(table))
    throw KeyNotFoundError("not a table of the program: " + table.toStdString());
}

void requireColumn(const QString& table, const QString& column) {
  if (!isKnownColumn(table, column))
    throw KeyNotFoundError("not a column of " + table.toStdString() + ": " + column.toStdString());
}

void createTables(EncryptedDatabase& database, const QStringList& tables,
                  const std::function<QString(const QString&)>& statementFor) {
  for (const QString& table : tables) {
    const QString statement = statementFor(table);
    if (statement.isEmpty()) continue;
    database.execute(statement);
    database.commit();
  }
}

}  // namespace DatabaseTables
