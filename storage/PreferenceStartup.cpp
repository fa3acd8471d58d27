#include "storage/PreferenceStartup.h"

#include <QDir>
#include <QFileInfo>

#include "storage/DatabaseGlobal.h"
#include "storage/DictionaryModule.h"
#include "storage/DocumentState.h"
#include "storage/Globals.h"
#include "storage/PreferenceFolders.h"
#include "storage/PreferencesDatabase.h"
#include "storage/ShellService.h"
#include "storage/UserGuide.h"

namespace PreferenceModule {

bool ResetArabicKalvo = false;
bool ResetLocalSettings = false;

namespace {

struct FolderStep {
  const char* kind;
  QString* global;
};

// A preferences file that cannot be loaded is discarded at quit, so the next start is a first
// run instead of the same failure.
void discardAtQuit() {
  DatabaseGlobal::DeletePrefsonQuitName = QStringLiteral("Local");
  DatabaseGlobal::DeletePrefsonQuit = true;
}

// Loads the three stored dictionaries; on a failure shows "Unable to read preferences(Error-N.i)"
// and asks to quit.
bool loadStoredSettings(const char* errorNumber) {
  const char* tables[] = {"LocalSettings", "AdminSettings", "GlobalPreferences"};
  for (int i = 0; i < 3; ++i) {
    if (DictionaryModule::LoadDictionaryFromLocalDB(QString::fromLatin1(tables[i]))) continue;
    discardAtQuit();
    Globals::Messages(QStringLiteral("Unable to read preferences(Error-%1.%2)")
                          .arg(QString::fromLatin1(errorNumber))
                          .arg(i + 1));
    Services::shell().requestQuit(0);
    return false;
  }
  return true;
}

}  // namespace

bool OpenPreferences() {
  try {
    Globals::WindowsGroundColor = SettingColour{240, 240, 240};
    Services::shell().createColors();

    using namespace DatabaseGlobal;
    const FolderStep steps[] = {
        {"ArabicKalvoMasterSupportFolder", &ArabicKalvoMasterSupportFolder},
        {"ArabicKalvoSupportFolder", &ArabicKalvoSupportFolder},
        {"TempFolder", &TempFolder},
        {"ResourcesFolder", &ResourcesFolder},
        {"FontsPDFFolder", &FontsPDFFolder},
        {"IconFolder", &IconFolder},
        {"HelpFolder", &HelpFolder},
        {"ArabicKalvoMasterPreferecesFolder", &ArabicKalvoMasterPreferecesFolder},
        {"ArabicKalvoPreferecesFolder", &ArabicKalvoPreferecesFolder},
        {"LocalDatabaseFolder", &LocalDatabaseFolder},
    };
    for (const FolderStep& step : steps) {
      *step.global = GetCompatibleFileLocation(QString::fromLatin1(step.kind));
      if (!CreatePreferenceFolders(*step.global, QStringLiteral("PreferencesType"))) return false;
    }

    LocalDatabaseFile =
        QDir(LocalDatabaseFolder).filePath(QString::fromLatin1(LocalDatabaseFileName));
    if (QFileInfo::exists(LocalDatabaseFile)) {
      CheckForVersionRepairs(QStringLiteral("local"));
      if (!loadStoredSettings("9")) return false;
    } else {
      if (!CreateLocalPreferences(QString::fromLatin1(LocalPreferencesTableList))) {
        Globals::Messages(QStringLiteral("Unable to create preferences(Error-7)"));
        return false;
      }
      if (!QFileInfo::exists(LocalDatabaseFile)) {
        Globals::Messages(QStringLiteral("Unable to create preferences(Error-7)"));
        Services::shell().requestQuit(0);
        return false;
      }
      if (!SetLocalDefaults()) {
        // A first run cut short leaves a file without its rows: start afresh next time.
        discardAtQuit();
        return false;
      }
      if (!loadStoredSettings("8")) return false;
    }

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
