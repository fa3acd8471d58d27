#include "app/LiveShellServices.h"

#include <QCoreApplication>

#include "app/PlaceholderMainWindow.h"
#include "engine/KeyCodeSystemModule.h"
#include "engine/KeyboardMapping.h"
#include "engine/ScrambleModule.h"
#include "preferences/PreferencesWindow.h"
#include "storage/DatabaseGlobal.h"
#include "storage/DialogModule.h"
#include "storage/DocumentModule.h"
#include "storage/PreferenceFolders.h"
#include "storage/PreferenceStartup.h"
#include "storage/PreferencesDatabase.h"
#include "update/UpdateConfig.h"
#include "update/UpdateEntry.h"

namespace {
DocumentView* documentView() { return DocumentModule::view(); }
}  // namespace

// Not wired yet (main window): the placeholder is the documents' view until the main window
// installs itself with DocumentModule::setView.
LiveShellServices::LiveShellServices() : placeholder_(std::make_unique<PlaceholderMainWindow>()) {
  DocumentModule::setView(placeholder_.get());
  // The update window stores the local settings as it closes.
  updateConfig().saveLocalSettings = [] { return PreferenceModule::SaveLocalSettings(); };
}

LiveShellServices::~LiveShellServices() {
  if (DocumentModule::view() == placeholder_.get()) DocumentModule::setView(nullptr);
}

void LiveShellServices::StoreKeyPieces() { ScrambleModule::SetKeyPiecesFromBuild(); }

// Not wired yet (menu bar): the FileQuit item's caption.
void LiveShellServices::setQuitItemCaption(const QString&) {}

void LiveShellServices::setPreviousInitialDirectory(const QString& folder) {
  DialogModule::Previous_Initial_Directory = folder;
}

void LiveShellServices::InitializeDictionaries() { PreferenceModule::InitializeDictionaries(); }

// Not wired yet (menu bar): hide the EditView item.
void LiveShellServices::hideDeveloperViewItem() {}

bool LiveShellServices::OpenPreferences() { return PreferenceModule::OpenPreferences(); }

// Not wired yet (splash screen): StartupScreenWindow shown modally.
void LiveShellServices::showSplash() {}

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

bool LiveShellServices::showPreferencesWindow(bool saveGlobally) {
  return PreferencesWindow::showModal(saveGlobally);
}

void LiveShellServices::startAutomaticUpdateCheck() { UpdateEntry::checkAutomatically(); }

// The main window's save question; other windows that may refuse join here.
bool LiveShellServices::windowsAgreeToQuit() {
  // A running download keeps the program open; its window says so.
  if (UpdateEntry::blocksQuit()) return false;
  if (!DocumentModule::JobNotSaved) return true;
  DocumentView* view = documentView();
  return !view || !view->ClosingDocument();
}

// Not wired yet (reset dialogs): PreferenceModule::ResetArabicKalvo and ResetLocalSettings.
QuitInputs LiveShellServices::quitInputs() {
  QuitInputs inputs;
  inputs.DeletePrefsonQuit = DatabaseGlobal::DeletePrefsonQuit;
  inputs.DeletePrefsonQuitName = DatabaseGlobal::DeletePrefsonQuitName;
  inputs.LocalDatabaseFile = DatabaseGlobal::LocalDatabaseFile;
  return inputs;
}

// Not wired yet (reset dialogs): PreferenceModule::ResetArabicKalvo = ResetLocalSettings = false.
void LiveShellServices::quitCancelled() { DocumentModule::QuitCancelled(); }

void LiveShellServices::CloseAllDatabases() { DatabaseGlobal::CloseAllDatabases(); }

bool LiveShellServices::SaveLocalSettings() { return PreferenceModule::SaveLocalSettings(); }

void LiveShellServices::exitEventLoop() { QCoreApplication::exit(0); }
