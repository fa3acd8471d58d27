#include "app/App.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

#include "BuildSettings.h"
#include "app/DocumentHandOver.h"
#include "app/HandOverQueue.h"
#include "app/InstanceGuard.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "keyboard/KeyboardChoice.h"
#include "storage/documents/DocumentModule.h"
#include "storage/preferences/LocalSettingDefaults.h"
#include "storage/preferences/PreferenceFolders.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"
#include "storage/settings/TypedLineText.h"

namespace {
ArabicKalvoApp* registered = nullptr;

bool readsTrue(const SettingValue& value) { return SettingConvert::toBool(value); }
}  // namespace

ArabicKalvoApp& App() { return Errors::requireObject(registered, "no application object"); }
ArabicKalvoApp* registeredApp() { return registered; }
void registerApp(ArabicKalvoApp* app) { registered = app; }

ArabicKalvoApp::ArabicKalvoApp(std::shared_ptr<ShellServices> services, AppOptions options)
    : services_(std::move(services)), options_(std::move(options)) {
  handOvers_ =
      new HandOverQueue([this](const QStringList& documents) { openHandedOver(documents); },
                        [this] { return Globals::ApplicationOpened && !startingUp_; }, this);
}

ArabicKalvoApp::~ArabicKalvoApp() {
  if (registered == this) registered = nullptr;
}

QString ArabicKalvoApp::lockName() const {
  return QStringLiteral("Arabic Kalvo %1.%2")
      .arg(BuildSettings::VersionMajor)
      .arg(BuildSettings::VersionMinor);
}

QString ArabicKalvoApp::runtimeFolder() const {
  if (!options_.runtimeFolder.isEmpty()) return options_.runtimeFolder;
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// The lock guards the temporary folder, so it lies beside it: two runs that share the working
// copies share the lock too, whatever runtime folder each of them was given.
QString ArabicKalvoApp::lockFolder() const {
  if (!options_.lockFolder.isEmpty()) return options_.lockFolder;
  return PreferenceModule::SupportFolderLocation();
}

double ArabicKalvoApp::now() const {
  if (options_.clock) return options_.clock();
  return static_cast<double>(QDateTime::currentSecsSinceEpoch());
}

void ArabicKalvoApp::Event_Open() {
  // Start-up runs in the program's idle event loop; the modal windows it shows run deeper ones.
  handOvers_->takeIdleLoopFromHere();
  startingUp_ = true;
  try {
    runOpenSteps();
  } catch (...) {
    Globals::ReportCaught("PrefApp Engine-003");
    // Running on half set up would leave no window and the lock held: end the run instead.
    requestQuit();
  }
  startingUp_ = false;
  emit startUpFinished();
}

void ArabicKalvoApp::runOpenSteps() {
  services_->StoreKeyPieces();
  Globals::InitialiseRunGlobals();  // mode flags, line end and the version values
  if (Globals::TargetWin_32Mode) services_->setQuitItemCaption(QStringLiteral("Exit"));
  JobGlobals::DebugDict = makeSettingsDict();

  if (!CreateMutexInstance()) {
    requestQuit();
    return;
  }
  handOver(launchDocuments_);

  services_->setPreviousInitialDirectory(
      QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  services_->InitializeDictionaries();
  if (!BuildSettings::DebugMessages) services_->hideDeveloperViewItem();

  // Without its settings the program cannot run; OpenPreferences has told the user why.
  if (!services_->OpenPreferences()) {
    requestQuit();
    return;
  }
  localSettingsLoaded_ = true;
  if (!Globals::TargetMacAppStoreMode) {
    services_->showSplash();
    Updatecheck();
  }

  if (KeyboardChoice::FirstRunChoiceWanted()) {
    services_->showKeyboardSelection();
  } else {
    services_->CheckForCurrentKeyboardLayout();
  }
  services_->SetupArabicCodeDicts();
  services_->SetKeyboardPreferences();
  Globals::ApplicationOpened = true;

  services_->CreateEmptyDocument();
  services_->UpdateDisplay(QString());
  services_->focusTypingArea();
  services_->ResetUndoEngine();
  services_->markDocumentUnchanged();
  // What was handed over during start-up opens over the empty document, not under it.
  startingUp_ = false;
  handOvers_->openWaiting();

  if (Globals::TargetWin_32Mode && !readsTrue(DictionaryModule::GetvaluefromLocalSettings(
                                       QStringLiteral("KeyboardInstallforPCwindow")))) {
    services_->showKeyboardInstallNotice();
  }
  if (Globals::QuitRequired) requestQuit();
}

bool ArabicKalvoApp::CreateMutexInstance() {
  try {
    const QString folder = lockFolder();
    if (folder.isEmpty()) throw IOError("no folder for the single-instance lock");
    if (!guard_) guard_ = std::make_unique<InstanceGuard>(folder, lockName());
    const QString socket = DocumentHandOver::socketPath(runtimeFolder(), lockName());
    switch (guard_->tryTake()) {
      case InstanceGuard::Outcome::Taken:
        if (!handOver_) {
          handOver_ = new DocumentHandOver(this);
          connect(handOver_, &DocumentHandOver::documentsArrived, this, &ArabicKalvoApp::handOver);
          if (!handOver_->listen(socket))
            Globals::Dmessagebox(QStringLiteral("Document hand-over unavailable"));
        }
        return true;
      case InstanceGuard::Outcome::HeldByOther: {
        mutexQuit_ = true;
        QStringList documents = launchDocuments_;
        documents.removeIf([](const QString& path) { return !isHandOverDocument(path); });
        // The running instance opens what it took: this one has nothing to tell.
        if (!documents.isEmpty() && DocumentHandOver::send(socket, documents)) return false;
        QString explanation = QStringLiteral("You can only run one instance of Arabic Kalvo");
        // A document is never left behind unsaid.
        if (!documents.isEmpty()) {
          QStringList names;
          for (const QString& path : documents) names << QFileInfo(path).fileName();
          explanation += Globals::Enter + Globals::Enter +
                         QStringLiteral(
                             "The running instance could not be reached, so these "
                             "documents were not opened:") +
                         Globals::Enter + names.join(Globals::Enter);
        }
        Globals::Messages(QStringLiteral("You already running an instance of Arabic Kalvo"),
                          explanation);
        return false;
      }
      case InstanceGuard::Outcome::Failed:
        // Nothing can be kept without this folder: say which one, once, and end the run.
        exitCode_ = 1;
        Globals::Messages(
            QStringLiteral("Arabic Kalvo cannot write in the folder \"%1\".")
                .arg(QDir::toNativeSeparators(folder)),
            QStringLiteral("It holds the working copies of your documents. Please make sure the "
                           "folder can be created and written, then start Arabic Kalvo again."));
        return false;
    }
    return false;
  } catch (...) {
    Globals::ReportCaught("PrefApp Engine-005");
    return false;
  }
}

void ArabicKalvoApp::Event_OpenDocument(const QString& path) { handOver({path}); }

void ArabicKalvoApp::handOver(const QStringList& documents) {
  try {
    if (documents.isEmpty()) return;
    itemFromFinder_ = documents.last();
    handOvers_->add(documents);
  } catch (...) {
    Globals::ReportCaught("PrefApp Engine-004");
  }
}

bool ArabicKalvoApp::isHandOverDocument(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo file(path);
  return file.isFile() && Globals::isaarabickalvodocument(file);
}

void ArabicKalvoApp::openHandedOver(const QStringList& documents) {
  try {
    QStringList openable = documents;
    openable.removeIf([](const QString& path) { return !isHandOverDocument(path); });
    if (openable.isEmpty()) return;
    OpenFile(openable.takeFirst());
    if (openable.isEmpty()) return;
    QStringList names;
    for (const QString& path : openable) names << QFileInfo(path).fileName();
    Globals::Messages(QStringLiteral("Only one document can be open at a time"),
                      QStringLiteral("These documents were not opened:") + Globals::Enter +
                          names.join(Globals::Enter));
  } catch (...) {
    Globals::ReportCaught("PrefApp Engine-004");
  }
}

void ArabicKalvoApp::OpenFile(const QString& path) {
  try {
    if (!Globals::ApplicationOpened || !isHandOverDocument(path)) return;
    services_->openHandedOverDocument(QFileInfo(path).absoluteFilePath());
  } catch (...) {
    Globals::ReportCaught("PrefApp Engine-007");
  }
}

void ArabicKalvoApp::Updatecheck() {
  try {
    if (Globals::TargetMacAppStoreMode) return;
    if (!LocalSettingDefaults::weeklyUpdateCheckEnabled()) return;

    SettingsDict& local = Errors::requireObject(JobGlobals::LocalSettings, "no local settings");
    const QString dateKey = QStringLiteral("UpdatecheckedDate");
    const double current = now();
    const double stored =
        SettingConvert::toDouble(DictionaryModule::GetvaluefromLocalSettings(dateKey));
    if (stored == 0) {
      local.set(dateKey, SettingValue(current));
      return;
    }
    // The check renews the date when it gets its answer: one that fails runs again next start.
    if (current - stored > kUpdateInterval) services_->startAutomaticUpdateCheck();
  } catch (...) {
    Globals::ReportCaught("PrefApp Engine-008");
  }
}

void ArabicKalvoApp::OpenGlobalPreferences() {
  const bool documentMode = services_->JobOpened();
  const std::optional<SettingsDict> before =
      JobGlobals::Preferences ? std::optional<SettingsDict>(*JobGlobals::Preferences)
                              : std::nullopt;
  const bool accepted = services_->showPreferencesWindow(!documentMode);
  // The window's controls write into the live dictionary as they change; Cancel takes that back,
  // every value in its own kind, in place, so that holders of the dictionary see it too.
  if (!accepted && before && JobGlobals::Preferences) *JobGlobals::Preferences = *before;
  if (documentMode) {
    services_->UpdateDisplay(QString());
    // Only a change of meaning gives the document something to save. A row index written back
    // as an Int32 where the loaded one was a Double, a box left off that was absent, and what OK
    // writes for the choices the window showed untouched are none.
    std::optional<SettingsDict> unchanged = before;
    if (accepted)
      if (std::optional<SettingsDict> shown = services_->preferencesAsShown()) unchanged = shown;
    if (unchanged && JobGlobals::Preferences &&
        !TypedLineText::sameOnceStored(*JobGlobals::Preferences, *unchanged))
      DocumentModule::MarkDocumentChanged();
  }
}

bool ArabicKalvoApp::requestQuit() {
  if (!quitWorkDone_) {
    bool agreed = false;
    try {
      agreed = services_->windowsAgreeToQuit();
    } catch (...) {
      Globals::ReportCaught("PrefApp Engine-001");  // keep the run rather than lose a document
    }
    if (!agreed) {
      services_->quitCancelled();
      return false;
    }
    Event_CancelClose();
    quitWorkDone_ = true;
  }
  services_->exitEventLoop();
  return true;
}

void ArabicKalvoApp::finishQuit() {
  if (quitWorkDone_) return;
  Event_CancelClose();
  quitWorkDone_ = true;
}

bool ArabicKalvoApp::Event_CancelClose() {
  if (mutexQuit_) return false;
  try {
    services_->CloseAllDatabases();
    const QuitInputs inputs = services_->quitInputs();
    if (inputs.ResetArabicKalvo) {
      if (inputs.ResetLocalSettings) deleteLocalDatabase(inputs.LocalDatabaseFile);
    } else if (localSettingsLoaded_) {
      // Settings never loaded in this run would overwrite the stored ones with nothing.
      services_->SaveLocalSettings();
    }
    if (inputs.DeletePrefsonQuit) DeleteBadPreferences(inputs.DeletePrefsonQuitName);
  } catch (...) {
    Globals::ReportCaught("PrefApp Engine-001");
  }
  return false;
}

void ArabicKalvoApp::DeleteBadPreferences(const QString& name) {
  try {
    if (name == QStringLiteral("Local"))
      deleteLocalDatabase(services_->quitInputs().LocalDatabaseFile);
  } catch (...) {
    Globals::ReportCaught("PrefApp Engine-006");
  }
}

void ArabicKalvoApp::deleteLocalDatabase(const QString& file) {
  if (file.isEmpty()) return;
  QFile database(file);
  if (!database.remove()) Globals::Dmessagebox(QString::number(database.error()));
}
