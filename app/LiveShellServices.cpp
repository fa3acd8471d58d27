#include "app/LiveShellServices.h"

#include <QApplication>
#include <QThread>

#include "app/App.h"
#include "app/ApplicationIcon.h"
#include "app/CommandRouter.h"
#include "app/MainWindowCommands.h"
#include "app/MenuBar1.h"
#include "app/StartupScreenWindow.h"
#include "engine/export/EngineSetup.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"
#include "engine/typing/KeyboardMapping.h"
#include "keyboard/KeyboardAssistantErrorPCwindow.h"
#include "keyboard/KeyboardInstallforPCwindow.h"
#include "keyboard/KeyboardSelectionWindow.h"
#include "keyboard/KeyboardWindow.h"
#include "keyboard/KeyboardWindows.h"
#include "mainwindow/AppleScriptModule.h"
#include "mainwindow/ExportNotices.h"
#include "mainwindow/IllustratorBridge.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHooks.h"
#include "preferences/DeveloperViews.h"
#include "preferences/PreferencesWindow.h"
#include "storage/documents/DialogModule.h"
#include "storage/documents/DocumentModule.h"
#include "storage/preferences/EnginePreferences.h"
#include "storage/preferences/PreferenceFolders.h"
#include "storage/preferences/PreferenceStartup.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DatabaseGlobal.h"
#include "update/UpdateConfig.h"
#include "update/UpdateEntry.h"

namespace {
DocumentView* documentView() { return DocumentModule::view(); }
}  // namespace

// The main window asks the application for what stands above it.
LiveShellServices::LiveShellServices() {
  // Every window of the program, dialogs included, shows the program's icon.
  QApplication::setWindowIcon(applicationIcon());
  MainWindowHooks::Hooks& hooks = MainWindowHooks::hooks();
  hooks.requestQuit = [] {
    if (ArabicKalvoApp* app = registeredApp()) app->requestQuit();
  };
  hooks.openGlobalPreferences = [] {
    if (ArabicKalvoApp* app = registeredApp()) app->OpenGlobalPreferences();
  };
  hooks.showKeyboardWindow = [] {
    if (MainWindow* window = MainWindow::existing())
      KeyboardWindow::Show(window, window->ArabicTextArea());
  };
  hooks.enableIllustrator = [] { IllustratorBridge::EnableIllustrator(); };
  hooks.showWindowsKeyboardNotice = [] { KeyboardAssistantErrorPCwindow::ShowModal(); };
  // The layout warning and the desktop's keyboard settings.
  KeyboardWindows::InstallKeyboardWindows();
  IllustratorBridge::hooks().showDoneNotice = [] { ExportNotices::showAIDone(); };
  ExportNotices::setInputSourceSettingsOpener([] { AppleScriptModule::ShowPrefScript(); });
  // The update window stores the local settings as it closes.
  updateConfig().saveLocalSettings = [] { return PreferenceModule::SaveLocalSettings(); };
  // The update offer stands in front of the main window.
  updateConfig().ownerWindow = []() -> QWidget* { return MainWindow::existing(); };
}

LiveShellServices::~LiveShellServices() { MainWindowHooks::hooks() = {}; }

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

// A build with developer views keeps the item.
void LiveShellServices::hideDeveloperViewItem() {
  if (!applicationMenuBar()) return;
  if (MenuItem* view = EditView()) view->setVisible(DeveloperViews::enabled());
}

bool LiveShellServices::OpenPreferences() { return PreferenceModule::OpenPreferences(); }

void LiveShellServices::showSplash() { StartupScreenWindow::showSplash(); }

bool LiveShellServices::CheckForCurrentKeyboardLayout() {
  return KeyCodeSystemModule::CheckForCurrentKeyboardLayoutAtStartUp(
      EnginePreferences::inputMethod());
}

void LiveShellServices::showKeyboardSelection() { KeyboardSelectionWindow::ShowModal(); }

void LiveShellServices::SetupArabicCodeDicts() {
  KeyCodeSystemModule::SetupArabicCodeDicts(EnginePreferences::allLigatures());
}

void LiveShellServices::SetKeyboardPreferences() {
  KeyCodeSystemModule::SetKeyboardPreferences(EnginePreferences::inputMethod());
}

void LiveShellServices::CreateEmptyDocument() {
  // The window is made once the settings exist: its Open stores the wrap position.
  MainWindow* window = MainWindow::instance();
  if (applicationMenuBar() && !window->menuWidget()) {
    // The bar sits above the window's content, which keeps its own size.
    window->setMenuBar(MenuBar1::instance().makeMenuBar());
    window->resize(window->width(), window->height() + window->menuWidget()->sizeHint().height());
  }
  if (applicationMenuBar() &&
      !CommandRouter::instance().windowHandles(window, QStringLiteral("FileSave")))
    MainWindowCommands::AddMenuHandlers(*window);
  DocumentModule::setView(window);
  DocumentModule::CreateEmptyDocument();
  // An offer that the weekly check showed while start-up ran stays in front of the new window.
  UpdateEntry::bringToFront();
}

void LiveShellServices::UpdateDisplay(const QString& text) {
  if (DocumentView* view = documentView()) view->UpdateDisplay(text);
}

void LiveShellServices::focusTypingArea() {
  if (MainWindow* window = MainWindow::existing()) window->ArabicTextArea()->setFocus();
}

void LiveShellServices::ResetUndoEngine() {
  if (DocumentView* view = documentView()) view->ResetUndoEngine();
}

void LiveShellServices::markDocumentUnchanged() { DocumentModule::MarkDocumentUnchanged(); }

void LiveShellServices::showKeyboardInstallNotice() { KeyboardInstallforPCwindow::ShowModal(); }

bool LiveShellServices::JobOpened() { return DocumentModule::JobOpened; }

void LiveShellServices::openHandedOverDocument(const QString& path) {
  DocumentModule::JobFileClickedinFinder = true;
  DocumentModule::JobFileClickedinFinderFolderItem = path;
  DocumentModule::DoOpeningJobfromFinder(path);
}

bool LiveShellServices::showPreferencesWindow(bool saveGlobally) {
  return PreferencesWindow::showModal(saveGlobally);
}

std::optional<SettingsDict> LiveShellServices::preferencesAsShown() {
  return PreferencesWindow::preferencesAsShown();
}

void LiveShellServices::startAutomaticUpdateCheck() { UpdateEntry::checkAutomatically(); }

// The main window's save question; other windows that may refuse join here.
bool LiveShellServices::windowsAgreeToQuit() {
  // A running download keeps the program open; its window says so.
  if (UpdateEntry::blocksQuit()) return false;
  if (MainWindow* window = MainWindow::existing()) return window->canClose(true);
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

// Ends the program's event loop with the modal ones inside it. Outside every loop (start-up called
// straight, not from the loop) there is none to end, and QCoreApplication::exit would still mark
// the thread as quitting: every loop started afterwards, a question or a dialog, would then return
// at once without running.
void LiveShellServices::exitEventLoop() {
  if (QThread::currentThread()->loopLevel() == 0) return;
  QCoreApplication::exit(0);
}
