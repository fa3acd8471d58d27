#pragma once
// A real run of the program for one test: a home of its own, the real preferences and document
// files, the main window offscreen with the menu bar, and the questions and dialogs answered by
// the test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

#include "app/App.h"
#include "app/LiveShellServices.h"
#include "mainwindow/MainWindow.h"
#include "storage/documents/DocumentModule.h"
#include "tests/app/MenuFixture.h"
#include "tests/app/RecordingModalWindows.h"
#include "tests/storage/DocumentFixture.h"

// The question before a changed document is closed, for the document titled title.
inline QString saveQuestion(const QString& title) {
  return QStringLiteral("Do you want to save changes to this document ' %1 'before closing?")
      .arg(title);
}
inline const QString kSaveQuestion = saveQuestion(QStringLiteral("Untitled Arabic Text*"));
inline const QString kCloseFirst =
    QStringLiteral("Please close the current document before opening a new document");

enum Answer { kSave = 0, kDontSave = 1, kCancel = -1 };

class LiveRunFixture : public HomeFixture {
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

  // Start-up as the program runs it, with the menu bar installed first and the documents of the
  // command line.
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
    startUpMessages = messages->recorded;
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
  // The texts of what start-up showed.
  QStringList startUpTexts() const {
    QStringList texts;
    for (const RecordedMessage& shown : startUpMessages) texts << shown.message;
    return texts;
  }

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

  // The built program started again with file: it hands the file over to this run and ends,
  // normally and without a message box that would keep it waiting.
  void launchWith(const QString& file) {
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(AK_PROGRAM), {file});
    ASSERT_TRUE(second.waitForStarted(10000));
    const bool ended =
        QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000);
    if (!ended) second.kill();
    ASSERT_TRUE(ended) << "the second start kept waiting: " << second.readAll().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
  }

  QList<RecordedMessage> startUpMessages;  // what start-up showed, before the test's own
  QTemporaryDir runtime;
  ScopedScriptedDialogs dialogs;
  ScopedRecordingModalWindows modal;
  std::unique_ptr<ArabicKalvoApp> app;
  QPointer<MainWindow> window;
};
