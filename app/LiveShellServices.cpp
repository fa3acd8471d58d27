#include "app/LiveShellServices.h"

#include <QCoreApplication>

#include "app/MenuBar1.h"
#include "app/PlaceholderMainWindow.h"
#include "app/StartupScreenWindow.h"
#include "engine/KeyCodeSystemModule.h"
#include "engine/KeyboardMapping.h"
#include "engine/ScrambleModule.h"
#include "storage/DatabaseGlobal.h"
#include "storage/DialogModule.h"
#include "storage/DocumentModule.h"
#include "storage/PreferenceFolders.h"
#include "storage/PreferenceStartup.h"
#include "storage/PreferencesDatabase.h"

namespace {
DocumentView* documentView() { return DocumentModule::view(); }
}  // namespace

// Not wired yet (main window): the placeholder is the documents' view until the main window
// installs itself with DocumentModule::setView.
LiveShellServices::LiveShellServices() : placeholder_(std::make_unique<PlaceholderMainWindow>()) {
  DocumentModule::setView(placeholder_.get());
  placeholder_->setMenuBar(MenuBar1::instance().makeMenuBar());
}

LiveShellServices::~LiveShellServices() {
  if (DocumentModule::view() == placeholder_.get()) DocumentModule::setView(nullptr);
}

void LiveShellServices::StoreKeyPieces() { ScrambleModule::SetKeyPiecesFromBuild(); }

// A run without the menu bar (a test of start-up alone) has no items to change.
void LiveShellServices::setQuitItemCaption(const QString& caption) {
  if (!applicationMenuBar()) return;
  if (QuitMenuItem* quit = FileQuit()) quit->setCaption(caption);
}

void LiveShellServices::setPreviousInitialDirectory(const QString& folder) {
  DialogModule::Previous_Initial_Directory = folder;
}

void LiveShellServices::InitializeDictionaries() { PreferenceModule::InitializeDictionaries(); }

void LiveShellServices::hideDeveloperViewItem() {
  if (!applicationMenuBar()) return;
  if (MenuItem* view = EditView()) view->setVisible(false);
}

bool LiveShellServices::OpenPreferences() { return PreferenceModule::OpenPreferences(); }

void LiveShellServices::showSplash() { StartupScreenWindow::showSplash(); }

bool LiveShellServices::CheckForCurrentKeyboardLayout() {
  return KeyCodeSystemModule::CheckForCurrentKeyboardLayout();
}

// Not wired yet (keyboard windows): KeyboardSelectionWindow shown modally.
void LiveShellServices::showKeyboardSelection() {}

void LiveShellServices::SetupArabicCodeDicts() { KeyCodeSystemModule::SetupArabicCodeDicts(); }

void LiveShellServices::SetKeyboardPreferences() { KeyCodeSystemModule::SetKeyboardPreferences(); }

void LiveShellServices::CreateEmptyDocument() { DocumentModule::CreateEmptyDocument(); }

void LiveShellServices::UpdateDisplay(const QString& text) {
  if (DocumentView* view = documentView()) view->UpdateDisplay(text);
}

// Not wired yet (main window): MainWindow().ArabicTextArea gets the focus.
void LiveShellServices::focusTypingArea() {}

void LiveShellServices::ResetUndoEngine() {
  if (DocumentView* view = documentView()) view->ResetUndoEngine();
}

void LiveShellServices::markDocumentUnchanged() { DocumentModule::JobNotSaved = false; }

// Not wired yet (keyboard windows): KeyboardInstallforPCwindow shown modally.
void LiveShellServices::showKeyboardInstallNotice() {}

bool LiveShellServices::JobOpened() { return DocumentModule::JobOpened; }

void LiveShellServices::openHandedOverDocument(const QString& path) {
  DocumentModule::JobFileClickedinFinder = true;
  DocumentModule::JobFileClickedinFinderFolderItem = path;
  DocumentModule::DoOpeningJobfromFinder(path);
}

// Not wired yet (Preferences window): PreferencesWindow with SaveGlobally = saveGlobally, modal;
// true when it closed with OK.
bool LiveShellServices::showPreferencesWindow(bool) { return true; }

// Not wired yet (update window): VersionUpdateWindow().AutoUpdate = true; Checkforupdate().
void LiveShellServices::startAutomaticUpdateCheck() {}

// The main window's save question; other windows that may refuse join here.
bool LiveShellServices::windowsAgreeToQuit() {
  if (!DocumentModule::JobNotSaved) return true;
  DocumentView* view = documentView();
  return !view || !view->ClosingDocument();
}

QuitInputs LiveShellServices::quitInputs() {
  QuitInputs inputs;
  inputs.ResetArabicKalvo = PreferenceModule::ResetArabicKalvo;
  inputs.ResetLocalSettings = PreferenceModule::ResetLocalSettings;
  inputs.DeletePrefsonQuit = DatabaseGlobal::DeletePrefsonQuit;
  inputs.DeletePrefsonQuitName = DatabaseGlobal::DeletePrefsonQuitName;
  inputs.LocalDatabaseFile = DatabaseGlobal::LocalDatabaseFile;
  return inputs;
}

// A reset whose quit was cancelled is given up: later quits save as usual.
void LiveShellServices::quitCancelled() {
  PreferenceModule::ResetArabicKalvo = false;
  PreferenceModule::ResetLocalSettings = false;
  DocumentModule::QuitCancelled();
}

void LiveShellServices::CloseAllDatabases() { DatabaseGlobal::CloseAllDatabases(); }

bool LiveShellServices::SaveLocalSettings() { return PreferenceModule::SaveLocalSettings(); }

void LiveShellServices::exitEventLoop() { QCoreApplication::exit(0); }
