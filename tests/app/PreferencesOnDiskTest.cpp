// The program's runs from start-up to quit over a preferences file that cannot be read as it is:
// what the user is told, whether the run goes on, and what is left of the file on disk after the
// quit. Only a file that is unreadable as a database is removed; a busy, read-only or otherwise
// unusable one is left exactly as it was and never written over.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <atomic>
#include <functional>
#include <thread>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "app/App.h"
#include "app/LiveShellServices.h"
#include "core/Globals.h"
#include "keyboard/KeyboardChoice.h"
#include "mainwindow/MainWindow.h"
#include "storage/database/EncryptedDatabase.h"
#include "storage/documents/DocumentModule.h"
#include "storage/preferences/PreferenceFolders.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JobGlobals.h"
#include "tests/app/RecordingModalWindows.h"
#include "tests/storage/DatabaseFixture.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/Unprivileged.h"

namespace {

const QString kKept = QStringLiteral("kept from the last run");

// A second connection that holds the file locked against every reader.
class Holder {
 public:
  explicit Holder(const QString& file) {
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = DatabaseFiles::programKey();
    sqlite3_key(db_, key.constData(), int(key.size()));
    locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Holder() { release(); }
  bool locked() const { return locked_; }
  void release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

class PreferencesOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    DocumentModule::NewDocumentSettleMs = 0;
    EncryptedDatabase::BusyTimeoutMs = 400;
  }
  void TearDown() override {
    EncryptedDatabase::BusyTimeoutMs = busyTimeout_;
    forget();
  }

  struct Outcome {
    QList<RecordedMessage> messages;
    bool ranOn = false;  // start-up went on to the document
  };

  // One run of the program up to its quit; during() runs while it is up.
  Outcome run(const std::function<void()>& during = {}) {
    forget();
    messages->recorded.clear();
    AppOptions options;
    options.runtimeFolder = runtime.path();
    options.clock = [] { return 1.9e9; };
    Outcome outcome;
    {
      ArabicKalvoApp app(std::make_shared<LiveShellServices>(), options);
      app.Event_Open();
      outcome.ranOn = Globals::ApplicationOpened && MainWindow::existing();
      outcome.messages = messages->recorded;
      if (outcome.ranOn && during) during();
      EXPECT_TRUE(app.requestQuit());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return outcome;
  }

  // The run state a new process starts with.
  static void forget() {
    DatabaseGlobal::ReleaseDatabaseGlobals();
    DocumentModule::ResetDocumentState();
    Globals::ApplicationOpened = false;
    Globals::QuitRequired = false;
    Globals::DoNotSaveSettings = false;
  }

  // A first run that leaves a marker among the stored local settings.
  void firstRun() {
    const Outcome first = run([] { JobGlobals::LocalSettings->set("JobFolderNames", kKept); });
    ASSERT_TRUE(first.ranOn);
    ASSERT_TRUE(QFileInfo::exists(file()));
  }

  static QString file() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath("Morvanti/Arabic Kalvo 5.2/QVPreferences.ispf");
  }
  static bool markerLoaded() {
    return SettingConvert::toText(JobGlobals::LocalSettings->value("JobFolderNames")) == kKept;
  }

  // The run could not use the file: the defaults, no saving, and the one message.
  static void expectDefaultsAndNoSaving(const Outcome& outcome, const QString& message,
                                        const QString& why) {
    EXPECT_TRUE(outcome.ranOn);
    QStringList said;
    for (const RecordedMessage& m : outcome.messages) said << m.message + " / " + m.explanation;
    ASSERT_EQ(outcome.messages.size(), 1) << qPrintable(said.join(" | "));
    EXPECT_EQ(outcome.messages[0].message, message);
    EXPECT_TRUE(outcome.messages[0].explanation.contains(why))
        << qPrintable(outcome.messages[0].explanation);
    EXPECT_TRUE(outcome.messages[0].explanation.contains("not saved until the next start"));
  }

  // What the program does while it runs on its defaults.
  static void useTheRun() {
    EXPECT_FALSE(markerLoaded());
    EXPECT_TRUE(Globals::DoNotSaveSettings);
    JobGlobals::LocalSettings->set("JobFolderNames", "changed in a run that cannot save");
    JobGlobals::Preferences->set("DisplayFontSizeField", int32_t(61));
    EXPECT_FALSE(PreferenceModule::SaveGlobalPreferences());
    EXPECT_FALSE(PreferenceModule::SaveLocalSettings());
    // A new document starts from the run's defaults, without another word.
    DocumentModule::CreateEmptyDocument();
    EXPECT_EQ(SettingConvert::toInt32(JobGlobals::Preferences->value("DisplayFontSizeField")), 61);
  }

  QTemporaryDir runtime;
  ScopedRecordingMessages messages;
  ScopedRecordingModalWindows modal;

 private:
  const int busyTimeout_ = EncryptedDatabase::BusyTimeoutMs;
};

TEST_F(PreferencesOnDisk, AFileUnreadableAsADatabaseIsReportedAndGoneAfterTheQuit) {
  const QString damaged = QStringLiteral("is damaged or was not made by Arabic Kalvo");
  struct Case {
    const char* what;
    std::function<void()> make;
    int table;
  };
  const Case cases[] = {
      {"pages overwritten",
       [] {
         QByteArray bytes = DatabaseFiles::bytes(file());
         for (qsizetype i = 1024; i < bytes.size(); i += 5) bytes[i] = char(~bytes[i]);
         DatabaseFiles::writeBytes(file(), bytes);
       },
       1},
      {"not a database", [] { DatabaseFiles::writeBytes(file(), QByteArray(6000, 'q')); }, 1},
      {"another key",
       [] {
         QFile::remove(file());
         DatabaseFiles::makeDatabase(file(), "a key of another build");
       },
       1},
      {"tables missing",
       [] {
         QFile::remove(file());
         DatabaseFiles::makeDatabase(file(), DatabaseFiles::programKey());
       },
       1},
      {"a row missing", [] { DatabaseFiles::execute(file(), "DELETE FROM AdminSettings"); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    firstRun();
    c.make();
    ASSERT_FALSE(HasFatalFailure());
    const Outcome outcome = run();
    EXPECT_FALSE(outcome.ranOn);
    ASSERT_EQ(outcome.messages.size(), 1);
    EXPECT_EQ(outcome.messages[0].message,
              QStringLiteral("Unable to read preferences(Error-9.%1)").arg(c.table));
    EXPECT_TRUE(outcome.messages[0].explanation.contains(damaged));
    EXPECT_FALSE(QFileInfo::exists(file()));
    // The next start is a first run again.
    EXPECT_TRUE(run().ranOn);
    EXPECT_TRUE(QFileInfo::exists(file()));
  }
}

TEST_F(PreferencesOnDisk, ABusyFileIsWaitedForAndOtherwiseLeftAsItWas) {
  firstRun();
  ASSERT_FALSE(HasFatalFailure());

  // Held for a moment: the busy timeout waits it out and the run has its settings.
  {
    std::atomic<int> holding{0};  // 1 locked, -1 could not lock
    std::thread briefly([&] {
      Holder holder(file());
      holding = holder.locked() ? 1 : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    });
    while (holding == 0) std::this_thread::yield();
    ASSERT_EQ(holding, 1);
    const Outcome outcome = run([] { EXPECT_TRUE(markerLoaded()); });
    briefly.join();
    EXPECT_TRUE(outcome.ranOn);
    EXPECT_TRUE(outcome.messages.isEmpty()) << qPrintable(outcome.messages.value(0).message);
  }

  // Held past the timeout and a second try: said once, run on defaults, the file untouched.
  const QByteArray before = DatabaseFiles::bytes(file());
  Holder holder(file());
  ASSERT_TRUE(holder.locked());
  const Outcome outcome = run(useTheRun);
  holder.release();
  expectDefaultsAndNoSaving(outcome, "Unable to read preferences(Error-9.1)",
                            "is in use by another program");
  EXPECT_EQ(DatabaseFiles::bytes(file()), before);

  // The next run reads it as it always was.
  EXPECT_TRUE(run([] { EXPECT_TRUE(markerLoaded()); }).ranOn);
}

// The settings text is read through the temporary folder: a stray file in its place makes the
// preferences unreadable for this run, never damaged.
TEST_F(PreferencesOnDisk, AStrayFileWhereTheTemporaryFolderBelongsLeavesThePreferencesAlone) {
  firstRun();
  ASSERT_FALSE(HasFatalFailure());
  const QString temp = QDir(PreferenceModule::SupportFolderLocation()).filePath("TempFolder");
  ASSERT_TRUE(QDir(temp).removeRecursively());
  DatabaseFiles::writeBytes(temp, "stray");
  const QByteArray before = DatabaseFiles::bytes(file());

  const Outcome outcome = run();
  QStringList explanations;
  for (const RecordedMessage& m : outcome.messages) explanations << m.explanation;
  EXPECT_TRUE(explanations.filter("cannot use its temporary folder").size() == 1)
      << qPrintable(explanations.join(" | "));
  EXPECT_EQ(DatabaseFiles::bytes(file()), before);

  QFile::remove(temp);
  EXPECT_TRUE(run([] { EXPECT_TRUE(markerLoaded()); }).ranOn);
}

TEST_F(PreferencesOnDisk, AReadOnlyFileOrFolderIsSaidOnceAndNeverWrittenOver) {
  AK_RUN_AS_UNPRIVILEGED_USER();
  const QString folder = QFileInfo(file()).absolutePath();
  const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
  struct Case {
    const char* what;
    QString path;
    QFileDevice::Permissions mode, restored;
  };
  const Case cases[] = {
      {"file", file(), QFileDevice::ReadOwner, QFileDevice::ReadOwner | QFileDevice::WriteOwner},
      {"folder", folder, readOnly, writable},
  };
  firstRun();
  ASSERT_FALSE(HasFatalFailure());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray before = DatabaseFiles::bytes(file());
    ASSERT_TRUE(QFile::setPermissions(c.path, c.mode));
    const Outcome outcome = run(useTheRun);
    expectDefaultsAndNoSaving(outcome, "Unable to read preferences(Error-9.1)", "is read-only");
    ASSERT_TRUE(QFile::setPermissions(c.path, c.restored));
    EXPECT_EQ(DatabaseFiles::bytes(file()), before);
    EXPECT_TRUE(run([] { EXPECT_TRUE(markerLoaded()); }).ranOn);
  }
}

TEST_F(PreferencesOnDisk, APreferencesFolderThatCannotBeMadeIsSaidOnceAndNothingIsClaimedSaved) {
  AK_RUN_AS_UNPRIVILEGED_USER();
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  ASSERT_TRUE(QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  const Outcome outcome = run(useTheRun);
  QFile::setPermissions(config,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  expectDefaultsAndNoSaving(outcome, "Unable to create preferences(Error-7)",
                            QDir::toNativeSeparators(QFileInfo(file()).absolutePath()));
  EXPECT_FALSE(QFileInfo::exists(file()));
  // No file at all: the first-run question is asked, as on any first run.
  EXPECT_TRUE(modal->shown.contains("KeyboardSelectionWindow"));
}

// The first-run layout question is for a start without a preferences file. A file that is there
// but cannot be used holds the answer of an earlier run: asking again at every such start would
// be asking what the user has answered already.
TEST_F(PreferencesOnDisk, AFileThatCannotBeUsedDoesNotBringBackTheFirstRunQuestion) {
  AK_RUN_AS_UNPRIVILEGED_USER();
  const QString folder = QFileInfo(file()).absolutePath();
  const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  const auto asked = [this] { return modal->shown.count("KeyboardSelectionWindow"); };

  // The first run asks, and the answer is stored.
  ASSERT_TRUE(run([] { EXPECT_TRUE(KeyboardChoice::SaveDefaultKeyboardChoice(1)); }).ranOn);
  ASSERT_EQ(asked(), 1);
  modal->shown.clear();
  ASSERT_TRUE(run().ranOn);
  ASSERT_EQ(asked(), 0);

  std::unique_ptr<Holder> holder;
  struct Case {
    const char* what;
    std::function<void()> block, unblock;
  };
  const Case cases[] = {
      {"busy",
       [&] {
         holder = std::make_unique<Holder>(file());
         ASSERT_TRUE(holder->locked());
       },
       [&] { holder.reset(); }},
      {"read-only file", [] { ASSERT_TRUE(QFile::setPermissions(file(), QFileDevice::ReadOwner)); },
       [] { QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner); }},
      {"read-only folder",
       [&] {
         ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
       },
       [&] { QFile::setPermissions(folder, writable); }},
      {"folder closed to the user",
       [&] { ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions())); },
       [&] { QFile::setPermissions(folder, writable); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.block();
    ASSERT_FALSE(HasFatalFailure());
    modal->shown.clear();
    bool onDefaults = false;
    const Outcome outcome = run([&] { onDefaults = Globals::DoNotSaveSettings; });
    c.unblock();
    EXPECT_TRUE(outcome.ranOn);
    EXPECT_TRUE(onDefaults);
    EXPECT_EQ(asked(), 0);

    // The file usable again: its answer is there, still unasked.
    modal->shown.clear();
    EXPECT_TRUE(
        run([] {
          EXPECT_EQ(SettingConvert::toInt32(JobGlobals::Preferences->value("InputMethodPopupMenu")),
                    1);
        }).ranOn);
    EXPECT_EQ(asked(), 0);
  }
}

}  // namespace
