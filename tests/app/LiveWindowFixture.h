#pragma once
// A real run of the program for the main window's document commands: a home of its own, the real
// preferences and document files, the window offscreen with its menu bar, and the questions and
// dialogs answered by the test.
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include "app/App.h"
#include "app/LiveShellServices.h"
#include "mainwindow/MainWindow.h"
#include "storage/DocumentModule.h"
#include "tests/app/MenuFixture.h"
#include "tests/app/RecordingModalWindows.h"
#include "tests/storage/DocumentFixture.h"

inline const QString kSaveQuestion = QStringLiteral(
    "Do you want to save changes to this document ' Untitled Arabic Text* 'before "
    "closing?");
inline const QString kCloseFirst =
    QStringLiteral("Please close the current document before opening a new document");

enum Answer { kSave = 0, kDontSave = 1, kCancel = -1 };

class LiveWindowFixture : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    QDir().mkpath(documents());
    startRun();
  }
  void TearDown() override {
    endRun();
    HomeFixture::TearDown();
  }

  // Start-up as the program runs it, with the menu bar installed first.
  void startRun(const QStringList& launchDocuments = {}) {
    resetMenuRunState();
    AppMenuCommands::installApplicationMenus();
    AppOptions options;
    options.runtimeFolder = runtime.path();
    options.clock = [] { return 1.9e9; };
    app = std::make_unique<ArabicKalvoApp>(std::make_shared<LiveShellServices>(), options);
    registerApp(app.get());
    app->setLaunchDocuments(launchDocuments);
    app->Event_Open();
    window = MainWindow::existing();
    ASSERT_TRUE(window);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    startUpMessages = messages->texts();
    messages->recorded.clear();
  }
  void endRun() {
    registerApp(nullptr);
    if (window) {
      DocumentModule::SafeForQuit = true;
      window->close();
    }
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CommandRouter::discardInstance();
    MenuBar1::discardInstance();
    resetMenuRunState();
  }

  // The title as the window system shows it, with the modified mark drawn in.
  QString shownTitle() const { return window->windowHandle()->title(); }

  QString document(const QString& name) const { return QDir(documents()).filePath(name); }
  QString documents() const { return home.filePath("Documents"); }
  ArabicTextClass* area() const { return window->ArabicTextArea(); }
  void type(const QString& text) { area()->insertPlainText(text); }
  static bool run(const char* item) { return CommandRouter::instance().dispatch(item); }
  static MenuItem& item(const char* name) { return *MenuBar1::instance().item(name); }

  // A new document holding text, saved through the dialog as the named file.
  QString savedDocument(const char* name, const QString& text) {
    type(text);
    dialogs->queueAnswer(document(name));
    run("FileSave");
    EXPECT_FALSE(DocumentModule::TemporaryDocument);
    return document(name);
  }

  QTemporaryDir runtime;
  ScopedScriptedDialogs dialogs;
  ScopedRecordingModalWindows modal;
  std::unique_ptr<ArabicKalvoApp> app;
  QPointer<MainWindow> window;
  QStringList startUpMessages;  // what the last start-up said
};
