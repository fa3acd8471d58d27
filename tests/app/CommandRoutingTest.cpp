/*
 * Tests how CommandRouter sends a menu command: the front window's handler runs first, and the
 * application's handler runs when that one answers false. Names match regardless of case, handler
 * exceptions are reported, and handlers of deleted windows are dropped. The first fixture records
 * each handler call in calls as "main Name" or "app Name" and compares it with the expected order.
 * The second drives New and Open against a real document from DocumentFixture.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "app/App.h"
#include "app/AppMenuCommands.h"
#include "app/CommandRouter.h"
#include "app/MenuBar1.h"
#include "app/StartupScreenWindow.h"
#include "storage/documents/DocumentModule.h"
#include "tests/app/MenuFixture.h"
#include "tests/app/RecordingSteps.h"
#include "tests/storage/DocumentFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class CommandRoutingTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The main window carries the menu bar whose items the tests enable and trigger.
    main.setMenuBar(MenuBar1::instance().makeMenuBar());
  }
  // Registers a window handler that records its call and answers `result`.
  void handleInMain(const char* name, bool result) {
    // Callers pass string literals, so the captured pointer stays valid.
    router().addWindowHandler(&main, name, [this, name, result] {
      calls << QStringLiteral("main ") + name;
      return result;
    });
  }
  void handleInApp(const char* name, bool result) {
    router().addApplicationHandler(name, [this, name, result] {
      calls << QStringLiteral("app ") + name;
      return result;
    });
  }

  QMainWindow main;
  QStringList calls;
};

TEST_F(CommandRoutingTest, TheFrontWindowGoesFirstAndFalsePassesTheCommandOn) {
  struct Case {
    const char* name;
    bool windowHandles, windowResult, windowInFront;
    QStringList expected;
    bool finished;
  };
  // In case 2 the window answers false, both handlers run and dispatch gives the application's
  // false. In case 4 another window is in front, so the main window's handler is not consulted.
  const Case cases[] = {
      {"window true stops there", true, true, true, {"main FileSave"}, true},
      {"window false reaches the application",
       true,
       false,
       true,
       {"main FileSave", "app FileSave"},
       false},
      {"no window handler", false, false, true, {"app FileSave"}, false},
      {"window not in front", true, true, false, {"app FileSave"}, false},
  };
  QWidget other;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    // Clears the previous case's handler so that a case without one really has none.
    router().removeWindow(&main);
    if (c.windowHandles) handleInMain("FileSave", c.windowResult);
    handleInApp("FileSave", false);
    // Both windows enable FileSave, so the front window is the only difference in the last case.
    router().setWindowEnabler(&main, [] { FileSave()->setEnabled(true); });
    router().setWindowEnabler(&other, [] { FileSave()->setEnabled(true); });
    activate(c.windowInFront ? static_cast<QWidget&>(main) : other);
    // In these cases dispatch answers the result of the last handler that ran.
    EXPECT_EQ(router().dispatch("FileSave"), c.finished);
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(CommandRoutingTest, NamesMatchWithoutRegardToCaseAndChoosingTheItemRoutesIt) {
  // The application registers Open as "Fileopen"; the item is FileOpen.
  handleInApp("Fileopen", false);
  handleInMain("fileSAVE", true);
  router().setWindowEnabler(&main, [] { FileSave()->setEnabled(true); });
  DocumentModule::JobOpened = false;  // Open is enabled with no document
  activate(main);
  // Runs the enablers with main in front before the items are triggered.
  router().updateMenus();
  FileOpen()->action()->trigger();
  FileSave()->action()->trigger();
  // Open goes to the application and Save to the window, each under the name as registered.
  EXPECT_EQ(calls, QStringList({"app Fileopen", "main fileSAVE"}));
}

TEST_F(CommandRoutingTest, AHandlersExceptionIsReportedAndEndsTheCommand) {
  router().addWindowHandler(&main, "HelpUserGuide",
                            []() -> bool { throw std::out_of_range("index"); });
  handleInApp("HelpUserGuide", false);
  activate(main);
  // The exception ends the command as finished: the application's handler never runs, and the
  // report holds "Critical Error".
  EXPECT_TRUE(router().dispatch("HelpUserGuide"));
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_TRUE(Globals::LastExceptionReport().contains("Critical Error"));
}

TEST_F(CommandRoutingTest, AClosedWindowsHandlersAreGone) {
  auto* keyboard = new QMainWindow;
  router().addWindowHandler(keyboard, "HelpUserGuide", [this] {
    calls << "keyboard";
    return true;
  });
  handleInApp("HelpUserGuide", true);
  activate(*keyboard);
  // A lower-case lookup still finds the handler while the window lives.
  EXPECT_TRUE(router().windowHandles(keyboard, "helpuserguide"));
  // Deleting the window drops its handlers, so the next dispatch reaches the application alone.
  delete keyboard;
  activate(main);
  EXPECT_TRUE(router().dispatch("HelpUserGuide"));
  EXPECT_EQ(calls, QStringList({"app HelpUserGuide"}));
}

TEST_F(CommandRoutingTest, AboutIsFinishedByTheApplicationAndShowsTheAboutBoxWithoutWaiting) {
  activate(main);
  // The QPointer lets the second dispatch be checked against the same window.
  EXPECT_TRUE(router().dispatch("FileAboutArabicKalvo"));
  QPointer<StartupScreenWindow> about = StartupScreenWindow::instance();
  EXPECT_TRUE(about->Aboutme);
  EXPECT_TRUE(about->isVisible());
  EXPECT_TRUE(modal->shown.isEmpty());  // not a modal show
  // Asked again while open: the same window, brought to the front.
  EXPECT_TRUE(router().dispatch("FileAboutArabicKalvo"));
  EXPECT_EQ(StartupScreenWindow::instance(), about.data());
}

TEST_F(CommandRoutingTest, ResetIsRefusedWithAMessageWhileTheDocumentHasChanges) {
  // Both dispatches answer false. Only the unsaved state shows the message, and only the saved
  // state resets the windows.
  DocumentModule::JobNotSaved = true;
  EXPECT_FALSE(router().dispatch("HelpResetArabicKalvo"));
  EXPECT_EQ(messages->texts(), QStringList({"Please Save the Job to Reset Arabic Kalvo"}));
  EXPECT_TRUE(shell->resetWindows.isEmpty());

  DocumentModule::JobNotSaved = false;
  EXPECT_FALSE(router().dispatch("HelpResetArabicKalvo"));
  EXPECT_EQ(shell->resetWindows, QStringList({"plain"}));
  EXPECT_EQ(messages->texts().size(), 1);
}

TEST_F(CommandRoutingTest, PreferencesReachTheApplicationWhicheverWindowIsInFront) {
  QTemporaryDir runtime;
  auto steps = std::make_shared<RecordingSteps>();
  steps->jobOpened = true;
  AppOptions options;
  options.runtimeFolder = runtime.path();
  ArabicKalvoApp app(steps, options);
  registerApp(&app);
  activate(main);
  EXPECT_FALSE(router().dispatch("EditPreferences"));
  // Unregistered before app is destroyed at the end of the test; the steps outlive it through the
  // shared pointer.
  registerApp(nullptr);
  EXPECT_TRUE(steps->calls.contains("showPreferencesWindow document"));
}

// New and Open with a real preferences database and documents; the main window is a fake view
// for the document routines and a real window for the router.
class DocumentCommandsTest : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    resetMenuRunState();
    AppMenuCommands::installApplicationMenus();
    window.setMenuBar(MenuBar1::instance().makeMenuBar());
    window.show();
    window.activateWindow();
    // Waits until window is active, since the front window decides which handlers run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The main window enables New and Open while it is in front.
    CommandRouter::instance().setWindowEnabler(&window, [] {
      FileNew()->setEnabled(true);
      FileOpen()->setEnabled(true);
    });
    // Every test starts from an open, unsaved document showing "unsaved words", with the view's
    // call log cleared.
    DocumentModule::CreateEmptyDocument();
    ASSERT_TRUE(DocumentModule::JobOpened);
    view->text = "unsaved words";
    DocumentModule::JobNotSaved = true;
    view->calls.clear();
  }
  void TearDown() override {
    // The router and menu bar singletons go before the fixture's own teardown.
    CommandRouter::discardInstance();
    MenuBar1::discardInstance();
    DocumentFixture::TearDown();
  }
  QMainWindow window;
};

TEST_F(DocumentCommandsTest, NewAfterCancelToTheSaveQuestionKeepsTheDocument) {
  // The main window's New: the user cancels its save question, so nothing closes.
  CommandRouter::instance().addWindowHandler(&window, "FileNew", [] { return false; });
  // The window answers false, yet the document stays as it was.
  EXPECT_FALSE(CommandRouter::instance().dispatch("FileNew"));
  EXPECT_TRUE(DocumentModule::JobOpened);
  EXPECT_TRUE(DocumentModule::JobNotSaved);
  EXPECT_EQ(view->text, "unsaved words");
  EXPECT_TRUE(view->calls.isEmpty()) << qPrintable(view->calls.join(","));
}

TEST_F(DocumentCommandsTest, NewAfterTheMainWindowClosedTheDocumentMakesANewEmptyOne) {
  CommandRouter::instance().addWindowHandler(&window, "FileNew", [] {
    DocumentModule::SetDocumentDetailstoNil();  // "Don't Save": the document is closed
    DocumentModule::JobOpened = false;
    return false;
  });
  EXPECT_FALSE(CommandRouter::instance().dispatch("FileNew"));
  // With the document closed, dispatch made a new, temporary, empty document and showed it.
  EXPECT_TRUE(DocumentModule::JobOpened);
  EXPECT_FALSE(DocumentModule::JobNotSaved);
  EXPECT_TRUE(DocumentModule::TemporaryDocument);
  EXPECT_TRUE(view->calls.contains("Show"));
  EXPECT_TRUE(view->text.isEmpty());
}

TEST_F(DocumentCommandsTest, OpenActsOnlyWithoutADocumentAndACancelledDialogChangesNothing) {
  // A document is open: the application's Open asks nothing.
  EXPECT_FALSE(CommandRouter::instance().dispatch("FileOpen"));
  EXPECT_TRUE(dialogs->asked.isEmpty());

  DocumentModule::JobOpened = false;
  dialogs->queueAnswer(QString());  // Cancel
  // The lower-case name routes too; the cancelled dialog was asked once and no document opened.
  EXPECT_FALSE(CommandRouter::instance().dispatch("Fileopen"));
  ASSERT_EQ(dialogs->asked.size(), 1);
  EXPECT_TRUE(DocumentModule::JobNotSaved);
  EXPECT_FALSE(DocumentModule::JobOpened);
}

}  // namespace
