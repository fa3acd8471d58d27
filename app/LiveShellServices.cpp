#include "app/LiveShellServices.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/StartupScreenWindow.h"
#include "storage/JobGlobals.h"
#include "storage/PreferenceStartup.h"

namespace {
// Stands in for the main window until it exists: closing it ends the run through the one quit
// path.
class PlaceholderMainWindow : public QMainWindow {
 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (ArabicKalvoApp* app = registeredApp()) app->requestQuit();
  }
};
}  // namespace

LiveShellServices::LiveShellServices() = default;
LiveShellServices::~LiveShellServices() { delete placeholder_; }

// Not wired yet (engine tables): ScrambleModule::KeyPiece1/KeyPiece2 from the build settings.
void LiveShellServices::StoreKeyPieces() {}

void LiveShellServices::setQuitItemCaption(const QString& caption) {
  if (QuitMenuItem* quit = FileQuit()) quit->setCaption(caption);
}

// Not wired yet (document open dialog): DialogModule::Previous_Initial_Directory = folder.
void LiveShellServices::setPreviousInitialDirectory(const QString&) {}

// Not wired yet (settings start-up): PreferenceModule::InitializeDictionaries(). Until then the
// same six empty dictionaries are made here.
void LiveShellServices::InitializeDictionaries() {
  JobGlobals::Preferences = makeSettingsDict();
  JobGlobals::LocalSettings = makeSettingsDict();
  JobGlobals::AdminSettings = makeSettingsDict();
  JobGlobals::TempDictionary = makeSettingsDict();
  JobGlobals::DocumentSettingsDictionary = makeSettingsDict();
  JobGlobals::MasterItemSettings = makeSettingsDict();
}

void LiveShellServices::hideDeveloperViewItem() {
  if (MenuItem* view = EditView()) view->setVisible(false);
}

// Not wired yet (settings start-up): return PreferenceModule::OpenPreferences().
bool LiveShellServices::OpenPreferences() { return true; }

void LiveShellServices::showSplash() { StartupScreenWindow::showSplash(); }

// Not wired yet (keyboard layouts): KeyCodeSystemModule::CheckForCurrentKeyboardLayout().
bool LiveShellServices::CheckForCurrentKeyboardLayout() { return true; }

// Not wired yet (keyboard windows): KeyboardSelectionWindow shown modally.
void LiveShellServices::showKeyboardSelection() {}

// Not wired yet (engine tables): KeyCodeSystemModule::SetupArabicCodeDicts().
void LiveShellServices::SetupArabicCodeDicts() {}

// Not wired yet (keyboard layouts): KeyCodeSystemModule::SetKeyboardPreferences().
void LiveShellServices::SetKeyboardPreferences() {}

// Not wired yet (documents): DocumentModule::CreateEmptyDocument(), which shows the main window.
void LiveShellServices::CreateEmptyDocument() {
  if (!placeholder_) {
    placeholder_ = new PlaceholderMainWindow;
    placeholder_->setWindowTitle(QStringLiteral("Arabic Kalvo"));
    placeholder_->resize(961, 554);
    placeholder_->setMenuBar(MenuBar1::instance().makeMenuBar());
  }
  placeholder_->show();
}

// Not wired yet (main window): MainWindow().UpdateDisplay(text).
void LiveShellServices::UpdateDisplay(const QString&) {}

// Not wired yet (main window): MainWindow().ArabicTextArea gets the focus.
void LiveShellServices::focusTypingArea() {}

// Not wired yet (typing control): MainWindow().ArabicTextArea->ResetUndoEngine().
void LiveShellServices::ResetUndoEngine() {}

// Not wired yet (document state): DocumentModule::JobNotSaved = false.
void LiveShellServices::markDocumentUnchanged() {}

// Not wired yet (keyboard windows): KeyboardInstallforPCwindow shown modally.
void LiveShellServices::showKeyboardInstallNotice() {}

// Not wired yet (document state): return DocumentModule::JobOpened.
bool LiveShellServices::JobOpened() { return false; }

// Not wired yet (documents): DocumentModule::JobFileClickedinFinder = true,
// JobFileClickedinFinderFolderItem = path, then DocumentModule::DoOpeningJobfromFinder(path).
void LiveShellServices::openHandedOverDocument(const QString& path) {
  qInfo("Document handed over: %s", qUtf8Printable(path));
}

// Not wired yet (Preferences window): PreferencesWindow with SaveGlobally = saveGlobally, modal.
bool LiveShellServices::showPreferencesWindow(bool) { return true; }

// Not wired yet (update window): VersionUpdateWindow().AutoUpdate = true; Checkforupdate().
void LiveShellServices::startAutomaticUpdateCheck() {}

// Not wired yet (main window): !MainWindow().ClosingDocument(), then any other window that asks.
bool LiveShellServices::windowsAgreeToQuit() { return true; }

// Not wired yet (settings and databases): DatabaseGlobal::DeletePrefsonQuit, DeletePrefsonQuitName
// and LocalDatabaseFile.
QuitInputs LiveShellServices::quitInputs() {
  QuitInputs inputs;
  inputs.ResetArabicKalvo = PreferenceModule::ResetArabicKalvo;
  inputs.ResetLocalSettings = PreferenceModule::ResetLocalSettings;
  return inputs;
}

void LiveShellServices::clearResetFlags() {
  PreferenceModule::ResetArabicKalvo = false;
  PreferenceModule::ResetLocalSettings = false;
}

// Not wired yet (databases): DatabaseGlobal::CloseAllDatabases().
void LiveShellServices::CloseAllDatabases() {}

// Not wired yet (settings): return PreferenceModule::SaveLocalSettings().
bool LiveShellServices::SaveLocalSettings() { return true; }

void LiveShellServices::exitEventLoop() { QCoreApplication::exit(0); }
