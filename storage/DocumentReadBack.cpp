#include "storage/DocumentReadBack.h"

#include "storage/DatabaseFileRead.h"
#include "storage/DatabaseGlobal.h"

namespace DocumentReadBack {

bool compact(const QString& file) {
  const EncryptedDatabasePtr database = DatabaseGlobal::MakeDatabaseObject(file);
  // Checked before the vacuum too: a vacuum rebuilds whatever it can read, and a header that
  // lies about the file's free or map pages must fail the save, not be papered over.
  return database->connect() && database->quickCheckPasses() && database->vacuum() &&
         database->quickCheckPasses();
}

bool readsBack(const QString& file, const Written& written) {
  const QString settingsTable = QStringLiteral("DocumentSettings");
  const QString preferencesTable = QStringLiteral("Preferences");
  const QString data = QStringLiteral("DicData");
  const DatabaseFileRead::Result read = DatabaseFileRead::readFirstRows(
      file, {{settingsTable, {QStringLiteral("JobName"), QStringLiteral("DocText"), data}},
             {preferencesTable, {data}}});
  return read.problem == DatabaseFileRead::Problem::None &&
         read.value(settingsTable, QStringLiteral("JobName")) == written.jobName &&
         read.value(settingsTable, QStringLiteral("DocText")) == written.text &&
         read.value(settingsTable, data) == written.settings &&
         read.value(preferencesTable, data) == written.preferences;
}

}  // namespace DocumentReadBack
