#include "app/AppMenuCommands.h"

#include <QCoreApplication>
#include <QMenu>

#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/CommandRouter.h"
#include "app/MenuBar1.h"
#include "app/StartupScreenWindow.h"
#include "app/WindowsMenu.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/desktop/UserGuide.h"
#include "storage/documents/DialogModule.h"
#include "storage/documents/DocumentModule.h"
#include "storage/preferences/PreferenceStartup.h"

namespace AppMenuCommands {

bool EditPreferences_Action() {
  App().OpenGlobalPreferences();
  return false;
}

void showAboutBox() {
  if (Globals::TargetMacAppStoreMode) {
    AboutWindow* about = AboutWindow::instance();
    about->show();
    about->raise();
    about->activateWindow();
    return;
  }
  StartupScreenWindow* about = StartupScreenWindow::instance();
  about->Aboutme = true;
  about->show();
  about->raise();
  about->activateWindow();
}

bool FileAboutArabicKalvo_Action() {
  showAboutBox();
  return true;
}

bool FileNew_Action() {
  // The main window's New closes the document first; when the user kept it (Cancel to the save
  // question) it is still open and must not be replaced.
  if (!DocumentModule::JobOpened) DocumentModule::CreateEmptyDocument();
  return false;
}

bool Fileopen_Action() {
  if (DocumentModule::JobOpened) return false;
  const QString file = DialogModule::Dialog_Open_ArabicKalvoFile(
      QString(), QString(), QStringLiteral("Dialog_Open_ArabicKalvoFile"));
  // An opened document comes unchanged; a failed open has said why.
  if (!file.isEmpty()) DocumentModule::DoOpeningJobfromFinder(file);
  return false;
}

bool HelpResetArabicKalvo_Action() {
  PreferenceModule::ResetPreferences();
  return false;
}

bool FileQuit_Action() {
  if (ArabicKalvoApp* app = registeredApp()) {
    app->requestQuit();
  } else {
    QCoreApplication::quit();
  }
  return true;
}

bool HelpUserGuide_Action() {
  Globals::ShowHelp(QStringLiteral("UserGuide"));
  return false;
}

namespace {
void applyPlatformMode() {
  if (Globals::TargetMacAppStoreMode) {
    EditPreferences()->setShortcutText(QStringLiteral(","));
    HelpCheckforUpdate()->setVisible(false);
    HelpCheckforUpdate()->setEnabled(false);
    FileSeparator4()->setVisible(false);
    EditSeparator3()->setVisible(false);
    HelpSeparator1()->setVisible(false);
    AHelpSeparator2()->setVisible(true);
    HelpSeparator3()->setVisible(false);
    UntitledSeparator0()->setVisible(true);
  } else if (Globals::TargetMacOSMode) {
    HelpCheckforUpdate()->setVisible(true);
    HelpCheckforUpdate()->setEnabled(true);
    FileSeparator4()->setVisible(false);
    AHelpSeparator2()->setVisible(false);
    HelpSeparator3()->setVisible(false);
  } else {
    EditPreferences()->setShortcutText(QStringLiteral("K"));
    HelpCheckforUpdate()->setVisible(true);
    HelpCheckforUpdate()->setEnabled(true);
    FileSeparator3()->setVisible(false);
    UntitledSeparator0()->setVisible(false);
    HelpSeparator4()->setVisible(false);
  }
  // Only a window can check for an update: an item that would do nothing is not offered.
  CommandRouter& router = CommandRouter::instance();
  if (!router.windowHandles(router.frontWindow(), QStringLiteral("HelpCheckforUpdate")))
    HelpCheckforUpdate()->setEnabled(false);
}

void applyDocumentState() {
  if (DocumentModule::JobOpened) {
    EditUndoMenu()->setEnabled(DocumentModule::UndoEnabled);
    EditRedoMenu()->setEnabled(DocumentModule::RedoEnabled);
    return;
  }
  FileNew()->setEnabled(true);
  FileOpen()->setEnabled(true);
  EditUndoMenu()->setEnabled(false);
  EditRedoMenu()->setEnabled(false);
  FileClose()->setEnabled(false);
  FileSave()->setEnabled(false);
  FileSaveAs()->setEnabled(false);
}

template <class Item>
Item& required(Item* item) {
  return Errors::requireObject(item, "menu item");
}
}  // namespace

void Event_EnableMenuItems() {
  try {
    required(HelpResetArabicKalvo()).setEnabled(true);
    required(EditPreferences()).setEnabled(true);
    EditPreferences()->setVisible(true);
    required(EditView()).setEnabled(false);
    applyPlatformMode();
    applyDocumentState();
    QMenu& windows = Errors::requireObject(required(WindowsMenu()).menu(), "Windows menu");
    WindowsMenuList::rebuild(windows, CommandRouter::instance().windowsFrontToBack());
  } catch (...) {
    Globals::ReportCaught("Menu Engine-002");
  }
}

void ApplicationAddMenuHandlers(CommandRouter& router) {
  router.addApplicationHandler(QStringLiteral("EditPreferences"), &EditPreferences_Action);
  router.addApplicationHandler(QStringLiteral("FileAboutArabicKalvo"),
                               &FileAboutArabicKalvo_Action);
  router.addApplicationHandler(QStringLiteral("FileNew"), &FileNew_Action);
  router.addApplicationHandler(QStringLiteral("Fileopen"), &Fileopen_Action);
  router.addApplicationHandler(QStringLiteral("HelpResetArabicKalvo"),
                               &HelpResetArabicKalvo_Action);
  router.addApplicationHandler(QStringLiteral("HelpUserGuide"), &HelpUserGuide_Action);
  router.addApplicationHandler(QStringLiteral("FileQuit"), &FileQuit_Action);
  router.setApplicationEnabler(&Event_EnableMenuItems);
}

void installApplicationMenus() {
  MenuBar1& bar = MenuBar1::instance();
  setApplicationMenuBar(&bar);
  CommandRouter& router = CommandRouter::instance();
  router.attach(&bar);
  ApplicationAddMenuHandlers(router);
}

}  // namespace AppMenuCommands
