// The program's own services through start-up and quit, on a real preferences database in the
// test's home and the built-in engine tables: what the first run stores reaches the database at
// quit and is read by the next run, and a database marked unreadable is gone after the quit.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/App.h"
#include "app/LiveShellServices.h"
#include "engine/EngineTables.h"
#include "storage/DatabaseGlobal.h"
#include "storage/DocumentModule.h"
#include "storage/Globals.h"
#include "storage/JobGlobals.h"
#include "tests/app/RecordingModalWindows.h"
#include "tests/support/RecordingMessageService.h"

namespace {

constexpr double kFirstStart = 1.9e9;

class LiveStartup : public ::testing::Test {
 protected:
  void SetUp() override { DocumentModule::NewDocumentSettleMs = 0; }

  // One run of the program up to its quit, at the given clock.
  void run(double clock, const std::function<void()>& beforeQuit = {}) {
    Globals::ApplicationOpened = false;
    DocumentModule::ResetDocumentState();
    AppOptions options;
    options.runtimeFolder = runtime.path();
    options.clock = [clock] { return clock; };
    ArabicKalvoApp app(std::make_shared<LiveShellServices>(), options);
    app.Event_Open();
    ASSERT_TRUE(Globals::ApplicationOpened);
    EXPECT_TRUE(DocumentModule::JobOpened);
    EXPECT_FALSE(DocumentModule::JobNotSaved);
    EXPECT_FALSE(
        KeyCodeSystemModule::Tables().CPDict_Master.isEmpty());  // the engine tables were built
    if (beforeQuit) beforeQuit();
    EXPECT_TRUE(app.requestQuit());
  }

  QTemporaryDir runtime;
  ScopedRecordingMessages messages;
  ScopedRecordingModalWindows modal;  // the splash is recorded, not waited for
};

TEST_F(LiveStartup, FirstRunSettingsReachTheDatabaseAtQuit) {
  run(kFirstStart);
  ASSERT_TRUE(QFile::exists(DatabaseGlobal::LocalDatabaseFile));
  // A week has not passed yet: the date stays the one the first run stored.
  run(kFirstStart + 10, [] {
    EXPECT_EQ(SettingConvert::toDouble(JobGlobals::LocalSettings->value("UpdatecheckedDate")),
              kFirstStart);
  });
  EXPECT_TRUE(messages->recorded.isEmpty()) << messages->texts().join(" | ").toStdString();
}

TEST_F(LiveStartup, DatabaseMarkedUnreadableIsGoneAfterTheQuit) {
  run(kFirstStart, [] {
    DatabaseGlobal::DeletePrefsonQuit = true;
    DatabaseGlobal::DeletePrefsonQuitName = "Local";
  });
  EXPECT_FALSE(QFile::exists(DatabaseGlobal::LocalDatabaseFile));
  DatabaseGlobal::DeletePrefsonQuit = false;
}

}  // namespace
