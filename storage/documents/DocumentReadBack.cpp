#include "storage/documents/DocumentReadBack.h"

#include "storage/settings/DatabaseFileRead.h"
#include "storage/settings/DatabaseGlobal.h"

namespace DocumentReadBack {

FailureCause::Cause compact(const QString& file) {
  const EncryptedDatabasePtr database = DatabaseGlobal::MakeDatabaseObject(file);
  // Checked before the vacuum too: a vacuum rebuilds whatever it can read, and a header that
  // lies about the file's free or map pages must fail the save, not be papered over.
  const bool done = database->connect() && database->quickCheckPasses() && database->vacuum() &&
                    database->quickCheckPasses();
  if (done) return FailureCause::Cause::None;
  const FailureCause::Cause cause = FailureCause::of(*database);
  return cause == FailureCause::Cause::None ? FailureCause::Cause::Other : cause;
}

FailureCause::Cause readsBack(const QString& file, const Written& written) {
  const QString settingsTable = QStringLiteral("DocumentSettings");
  const QString data = QStringLiteral("DicData");
  return DatabaseFileRead::readBack(file,
                                    {{settingsTable, QStringLiteral("JobName"), written.jobName},
                                     {settingsTable, QStringLiteral("DocText"), written.text},
                                     {settingsTable, data, written.settings},
                                     {QStringLiteral("Preferences"), data, written.preferences}})
      .cause;
}

}  // namespace DocumentReadBack
