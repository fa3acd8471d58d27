#include "storage/settings/JournalLeftBehind.h"

#include <QFile>
#include <QFileInfo>

#include "storage/settings/DatabaseGlobal.h"

namespace JournalLeftBehind {

void settle(const QString& databaseFile) {
  try {
    const QString journal = databaseFile + QStringLiteral("-journal");
    if (databaseFile.isEmpty() || !QFileInfo::exists(journal)) return;
    const EncryptedDatabasePtr database = DatabaseGlobal::MakeDatabaseObject(databaseFile);
    // The open reads every page, and so rolls a hot journal back first.
    if (!database->connect()) return;
    database->close();
    QFile::remove(journal);
  } catch (...) {
    // Only clutter stays.
  }
}

}  // namespace JournalLeftBehind
