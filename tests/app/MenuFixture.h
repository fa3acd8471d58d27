#pragma once
// A fresh menu bar and router installed as the start-up installs them, the document state and the
// platform mode at their start values, modal shows and messages recorded, and the program's own
// windows that a test leaves open closed afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/AppMenuCommands.h"
#include "app/CommandRouter.h"
#include "app/MenuBar1.h"
#include "core/DocumentState.h"
#include "core/Globals.h"
#include "storage/preferences/PreferenceStartup.h"
#include "tests/app/RecordingModalWindows.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/RecordingShell.h"

// The platform mode, the document state and the reset and quit flags at their start values.
inline void resetMenuRunState() {
  Globals::TargetMacOSMode = true;
  Globals::TargetWin_32Mode = false;
  Globals::TargetMacAppStoreMode = false;
  Globals::QuitRequired = false;
  Globals::CurrentExceptonNo.clear();
  DocumentModule::ResetDocumentState();
  PreferenceModule::ResetArabicKalvo = false;
  PreferenceModule::ResetLocalSettings = false;
}

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRunState();
    AppMenuCommands::installApplicationMenus();
  }
  void TearDown() override {
    // The program's own windows go when closed; the test's windows are its own to delete.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->testAttribute(Qt::WA_DeleteOnClose)) {
        window->close();
      } else {
        window->hide();
      }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CommandRouter::discardInstance();
    MenuBar1::discardInstance();
    resetRunState();
  }

  static void resetRunState() { resetMenuRunState(); }

  // Shows the window and makes it the active one.
  static void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  static MenuItem& item(const char* name) {
    MenuItem* found = MenuBar1::instance().item(QString::fromLatin1(name));
    if (!found) throw std::runtime_error(name);
    return *found;
  }

  static void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CommandRouter& router() { return CommandRouter::instance(); }

  ScopedRecordingMessages messages;
  ScopedRecordingShell shell;
  ScopedRecordingModalWindows modal;
};
