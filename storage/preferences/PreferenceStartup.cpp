#include "storage/preferences/PreferenceStartup.h"

#include <QDir>
#include <QFileInfo>

#include "core/DocumentState.h"
#include "core/Globals.h"
#include "storage/database/QuotedPath.h"
#include "storage/desktop/ShellService.h"
#include "storage/desktop/UserGuide.h"
#include "storage/preferences/PreferenceFolders.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DatabaseFileRead.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"
#include "storage/settings/SettingsInMemory.h"

namespace PreferenceModule {

bool ResetArabicKalvo = false;
bool ResetLocalSettings = false;

namespace {

struct FolderStep {
  const char* kind;
  QString* global;
  // The preferences folders: a failure there is told once, in the words of the settings step.
  bool preferencesTree;
};

using PreferenceModule::SettingsTables;

QString readError(int table) {
  return QStringLiteral("Unable to read preferences(Error-9.%1)").arg(table);
}

// A file that is unreadable as a database holds nothing worth keeping: it is discarded at quit, so
// the next start is a first run instead of the same failure.
void discardAtQuit() {
  DatabaseGlobal::DeletePrefsonQuitName = QStringLiteral("Local");
  DatabaseGlobal::DeletePrefsonQuit = true;
}

// The preferences file cannot be used, but what it holds may be sound: the run goes on with the
// first-run defaults kept in memory, and nothing is written over the file. fileThere: the file
// exists (or may), so its first-run answers are not asked again.
void runOnDefaults(const QString& message, const QString& why, bool fileThere = true) {
  Globals::Messages(message,
                    why + QStringLiteral(" Arabic Kalvo runs with the default settings and leaves "
                                         "the file as it is; changes to the settings are not saved "
                                         "until the next start."));
  JobGlobals::LocalSettings = makeSettingsDict();
  JobGlobals::AdminSettings = makeSettingsDict();
  JobGlobals::Preferences = makeSettingsDict();
  FillFirstRunDefaults();
  SettingsInMemory::start(fileThere);
  Globals::DoNotSaveSettings = true;
}

// Loads the three dictionaries of a new database; on a failure shows
// "Unable to read preferences(Error-8.i)", marks the file for discarding and gives false.
bool loadNewSettings() {
  for (int i = 0; i < 3; ++i) {
    if (DictionaryModule::LoadDictionaryFromLocalDB(QString::fromLatin1(SettingsTables[i])))
      continue;
    discardAtQuit();
    Globals::Messages(QStringLiteral("Unable to read preferences(Error-8.%1)").arg(i + 1));
    return false;
  }
  return true;
}

// An existing preferences file: read completely, then put in place. What a failure leaves depends
// on its kind: only a file that cannot be read as a database is given up (after saying so); a
// busy, read-only or otherwise inaccessible one is left as it is. False when the run must end.
bool loadStoredSettings() {
  using namespace DatabaseGlobal;
  const QString file = quotedPath(LocalDatabaseFile);
  const QFileInfo info(LocalDatabaseFile);
  if (!info.isReadable()) {
    runOnDefaults(readError(1),
                  QStringLiteral("The preferences file %1 cannot be read.").arg(file));
    return true;
  }
  if (!info.isWritable() || !QFileInfo(LocalDatabaseFolder).isWritable()) {
    runOnDefaults(readError(1),
                  QStringLiteral("The preferences file %1 or its folder is read-only.").arg(file));
    return true;
  }
  CheckForVersionRepairs(QStringLiteral("local"));

  QList<DatabaseFileRead::Wanted> wanted;
  for (const char* table : SettingsTables)
    wanted.append({QString::fromLatin1(table), {QStringLiteral("DicData")}});
  const DatabaseFileRead::Result read = DatabaseFileRead::readFirstRows(LocalDatabaseFile, wanted);
  int failedTable = 1;
  for (int i = 0; i < 3; ++i)
    if (read.table == QLatin1String(SettingsTables[i])) failedTable = i + 1;

  switch (read.problem) {
    case DatabaseFileRead::Problem::None: break;
    case DatabaseFileRead::Problem::Unreadable:
      Globals::Messages(readError(failedTable),
                        QStringLiteral("The preferences file %1 is damaged or was not made by "
                                       "Arabic Kalvo. It is removed when Arabic Kalvo quits, and "
                                       "the next start begins with the default settings.")
                            .arg(file));
      discardAtQuit();
      return false;
    case DatabaseFileRead::Problem::Busy:
      runOnDefaults(
          readError(failedTable),
          QStringLiteral("The preferences file %1 is in use by another program.").arg(file));
      return true;
    case DatabaseFileRead::Problem::Refused:
      // Crafted or altered: nothing of it is read, and it is not ours to remove.
      runOnDefaults(QString::fromLatin1(RefusedPreferencesMessage),
                    QStringLiteral("The file is %1.").arg(file));
      return true;
    case DatabaseFileRead::Problem::Inaccessible:
      runOnDefaults(readError(failedTable),
                    QStringLiteral("The preferences file %1 cannot be read.").arg(file));
      return true;
  }

  SettingsDictPtr loaded[3];
  for (int i = 0; i < 3; ++i) {
    loaded[i] = JobGlobals::ConvertStringtoDictionery(
        read.value(QString::fromLatin1(SettingsTables[i]), QStringLiteral("DicData")));
    if (loaded[i]) continue;
    // The stored text is read through files in the temporary folder.
    runOnDefaults(readError(i + 1),
                  QStringLiteral("Arabic Kalvo cannot use its temporary folder %1 to read the "
                                 "preferences file %2.")
                      .arg(quotedPath(TempFolder), file));
    return true;
  }
  JobGlobals::LocalSettings = loaded[0];
  JobGlobals::AdminSettings = loaded[1];
  JobGlobals::Preferences = loaded[2];
  return true;
}

// The first run: a new preferences database with the first-run defaults. False when the run must
// end.
bool createStoredSettings() {
  using namespace DatabaseGlobal;
  const QFileInfo folder(LocalDatabaseFolder);
  if (!folder.isDir() || !folder.isWritable()) {
    // A folder that cannot be searched hides whether the file is there.
    runOnDefaults(QStringLiteral("Unable to create preferences(Error-7)"),
                  QStringLiteral("The folder %1 cannot be created or written.")
                      .arg(quotedPath(LocalDatabaseFolder)),
                  folder.isDir() && !folder.isExecutable());
    return true;
  }
  if (!CreateLocalPreferences(QString::fromLatin1(LocalPreferencesTableList))) {
    Globals::Messages(QStringLiteral("Unable to create preferences(Error-7)"));
    return false;
  }
  if (!QFileInfo::exists(LocalDatabaseFile)) {
    Globals::Messages(QStringLiteral("Unable to create preferences(Error-7)"));
    return false;
  }
  if (!SetLocalDefaults()) {
    // A first run cut short leaves a file without its rows: start afresh next time.
    discardAtQuit();
    return false;
  }
  return loadNewSettings();
}

}  // namespace

bool OpenPreferences() {
  try {
    Globals::WindowsGroundColor = SettingColour{240, 240, 240};
    Services::shell().createColors();

    using namespace DatabaseGlobal;
    const FolderStep steps[] = {
        {"ArabicKalvoMasterSupportFolder", &ArabicKalvoMasterSupportFolder, false},
        {"ArabicKalvoSupportFolder", &ArabicKalvoSupportFolder, false},
        {"TempFolder", &TempFolder, false},
        {"ResourcesFolder", &ResourcesFolder, false},
        {"FontsPDFFolder", &FontsPDFFolder, false},
        {"IconFolder", &IconFolder, false},
        {"HelpFolder", &HelpFolder, false},
        {"ArabicKalvoMasterPreferecesFolder", &ArabicKalvoMasterPreferecesFolder, true},
        {"ArabicKalvoPreferecesFolder", &ArabicKalvoPreferecesFolder, true},
        {"LocalDatabaseFolder", &LocalDatabaseFolder, true},
    };
    for (const FolderStep& step : steps) {
      *step.global = GetCompatibleFileLocation(QString::fromLatin1(step.kind));
      if (!CreatePreferenceFolders(*step.global, QStringLiteral("PreferencesType"),
                                   !step.preferencesTree))
        return false;
    }

    LocalDatabaseFile =
        QDir(LocalDatabaseFolder).filePath(QString::fromLatin1(LocalDatabaseFileName));
    const bool inPlace =
        QFileInfo::exists(LocalDatabaseFile) ? loadStoredSettings() : createStoredSettings();
    if (!inPlace) return false;

    CloseAllDatabases();
    CleanupFolder(TempFolder);
    if (!ResourcesModule::CheckResources())
      Globals::Messages(QStringLiteral("One or more resources not found"));
    return true;
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-010");
    return false;
  }
}

void ResetPreferences() {
  try {
    if (DocumentModule::JobNotSaved) {
      Globals::Messages(QStringLiteral("Please Save the Job to Reset Arabic Kalvo"));
      return;
    }
    Services::shell().showResetWindow(Globals::TargetMacAppStoreMode);
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-011");
  }
}

}  // namespace PreferenceModule
