/*
 * Maps each folder kind name to an absolute path under the platform's per-user data or config
 * location, with the maker and product names as the first two levels. Child kinds are built from
 * DatabaseGlobal folder globals, so those globals must be filled parent first, as start-up does in
 * its step order. A path is computed without touching the disk. Creating a folder and emptying the
 * temporary folder are separate calls, and both report exceptions instead of throwing.
 */
#include "storage/preferences/PreferenceFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JobGlobals.h"

namespace PreferenceModule {

// Incremented before the empty-folder check, so a call with no folder still moves the number that
// later messages show.
int32_t CreateFolderErrorNumber = 0;

namespace {

// The maker and product names are the two path levels under the platform folders; the bundle
// identifier names the scripts subfolder outside Win32 mode.
const QString kMaker = QStringLiteral("Morvanti");
const QString kProduct = QStringLiteral("Arabic Kalvo 5.2");
const QString kBundleIdentifier = QStringLiteral("com.morvanti.arabickalvo");

// A platform folder, or empty: QDir("") would be the current directory, never a user folder.
QString platformFolder(QStandardPaths::StandardLocation location) {
  return QStandardPaths::writableLocation(location);
}

// Needs a parent global that is already set: an empty parent throws NilObjectError naming the
// missing folder, whereas under passes the empty path on.
QString child(const QString& parent, const QString& name, const char* what) {
  if (parent.isEmpty()) throw NilObjectError(what);
  return QDir(parent).filePath(name);
}

QString under(const QString& base, const QString& name) {
  return base.isEmpty() ? QString() : QDir(base).filePath(name);
}

// Letter case is ignored, so "tempfolder" selects the same folder as "TempFolder".
bool is(const QString& kind, const char* name) {
  return kind.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Linux shows every folder whose name does not start with a dot: nothing to unhide.
void makeVisible(const QString&) {}

}  // namespace

// An exception stops the sequence: dictionaries assigned before it keep their new object, the
// later ones keep the old one, and the failure is only reported.
void InitializeDictionaries() {
  try {
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::LocalSettings = makeSettingsDict();
    JobGlobals::AdminSettings = makeSettingsDict();
    JobGlobals::TempDictionary = makeSettingsDict();
    JobGlobals::DocumentSettingsDictionary = makeSettingsDict();
    JobGlobals::MasterItemSettings = makeSettingsDict();
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-008");
  }
}

QString GetCompatibleFileLocation(const QString& kind) {
  using namespace DatabaseGlobal;
  // appData and library read the same location, so the App Store branch of the master preferences
  // folder chooses between the data and the config location.
  const QString appData = platformFolder(QStandardPaths::GenericDataLocation);
  const QString preferences = platformFolder(QStandardPaths::GenericConfigLocation);
  const QString library = platformFolder(QStandardPaths::GenericDataLocation);

  if (is(kind, "ArabicKalvoMasterSupportFolder")) return under(appData, kMaker);
  if (is(kind, "ArabicKalvoSupportFolder"))
    return child(ArabicKalvoMasterSupportFolder, kProduct, "master support folder");
  if (is(kind, "TempFolder")) {
    // The temporary folder's name depends on the App Store mode: "Temp" there, "TempFolder"
    // otherwise.
    const QString name =
        Globals::TargetMacAppStoreMode ? QStringLiteral("Temp") : QStringLiteral("TempFolder");
    return child(ArabicKalvoSupportFolder, name, "support folder");
  }
  if (is(kind, "ResourcesFolder"))
    return child(ArabicKalvoSupportFolder, QStringLiteral("Resources"), "support folder");
  if (is(kind, "FontsPDFFolder"))
    return child(ArabicKalvoSupportFolder, QStringLiteral("Fonts"), "support folder");
  if (is(kind, "IconFolder"))
    return child(ArabicKalvoSupportFolder, QStringLiteral("Icons"), "support folder");
  if (is(kind, "HelpFolder"))
    return child(ArabicKalvoSupportFolder, QStringLiteral("Help"), "support folder");
  if (is(kind, "ArabicKalvoMasterPreferecesFolder"))
    return under(Globals::TargetMacAppStoreMode ? library : preferences, kMaker);
  if (is(kind, "ArabicKalvoPreferecesFolder"))
    return child(ArabicKalvoMasterPreferecesFolder, kProduct, "master preferences folder");
  if (is(kind, "LocalDatabaseFolder")) {
    // The local database folder is the preferences folder itself, not a subfolder of it.
    if (ArabicKalvoPreferecesFolder.isEmpty()) throw NilObjectError("preferences folder");
    return ArabicKalvoPreferecesFolder;
  }
  if (is(kind, "ArabicKalvoScriptsMasterFolder")) {
    // In Win32 mode the scripts live in the support folder; otherwise "Application Scripts" under
    // the data location, which is empty when the platform has none.
    if (Globals::TargetWin_32Mode)
      return child(ArabicKalvoSupportFolder, QStringLiteral("Scripts"), "support folder");
    return under(library, QStringLiteral("Application Scripts"));
  }
  if (is(kind, "ArabicKalvoScriptsFolder")) {
    if (ScriptsFolder.isEmpty()) throw NilObjectError("scripts folder");
    // Outside Win32 a scripts folder ".../Application Scripts" gives ".../Application
    // Scripts/com.morvanti.arabickalvo".
    return Globals::TargetWin_32Mode ? ScriptsFolder
                                     : child(ScriptsFolder, kBundleIdentifier, "scripts folder");
  }
  return {};
}

// Builds the same path as the support-folder kind, but straight from the platform folder, so it
// works before any folder global is set; an empty platform folder stays empty through both steps.
QString SupportFolderLocation() {
  const QString maker = under(platformFolder(QStandardPaths::GenericDataLocation), kMaker);
  return under(maker, kProduct);
}

// Gives true even when the folder could not be made; only an empty path or an exception gives
// false.
bool CreatePreferenceFolders(const QString& folder, const QString& name, bool reportFailure) {
  try {
    ++CreateFolderErrorNumber;
    if (folder.isEmpty()) return false;
    const QString number = QString::number(CreateFolderErrorNumber);
    const QFileInfo info(folder);
    // isSymLink also catches a link whose target is gone, which exists() calls absent; that link
    // is reported as CF1 instead of being handed to mkpath.
    if (info.exists() || info.isSymLink()) {
      if (info.isDir()) {
        makeVisible(folder);
      } else if (reportFailure) {
        // With name "PreferencesType" on the third call this reads "Unable to create
        // PreferencesType (3)-CF1".
        Globals::Messages(QStringLiteral("Unable to create ") + name + QStringLiteral(" (") +
                          number + QStringLiteral(")-CF1"));
      }
    } else if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) {
      makeVisible(folder);
    } else if (reportFailure) {
      Globals::Messages(QStringLiteral("Unable to create ") + name + QStringLiteral(" (") + number +
                        QStringLiteral(")-CF0"));
    }
    return true;
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-006");
    return false;
  }
}

void CleanupFolder(const QString& folder) {
  try {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    // Hidden and system entries are included, so they are deleted as well; "." and ".." are left
    // out.
    const QFileInfoList items = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
      // A file that cannot be deleted stays; the others still go.
      if (!items.at(i).isDir()) QFile::remove(items.at(i).filePath());
    }
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-001");
  }
}

bool CheckForVersionRepairs(const QString&) { return false; }

}  // namespace PreferenceModule
