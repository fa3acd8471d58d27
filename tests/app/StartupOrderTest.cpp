#include <QDir>
#include <QFile>
#include <functional>

#include "BuildSettings.h"
#include "storage/preferences/PreferenceFolders.h"
#include "tests/app/ShellFixture.h"

namespace {

QStringList openingSteps() {
  QStringList steps{"StoreKeyPieces", "setPreviousInitialDirectory", "InitializeDictionaries"};
  if (!BuildSettings::DebugMessages) steps << "hideDeveloperViewItem";
  return steps << "OpenPreferences";
}

const QStringList kDocumentSteps{
    "SetupArabicCodeDicts", "SetKeyboardPreferences", "CreateEmptyDocument",  "UpdateDisplay ",
    "focusTypingArea",      "ResetUndoEngine",        "markDocumentUnchanged"};

const QString kSecondInstance = "You already running an instance of Arabic Kalvo";

class StartupOrder : public ShellFixture {};

TEST_F(StartupOrder, StepsRunInLaunchOrderForEachKindOfStart) {
  struct Case {
    const char* name;
    std::function<void(RecordingSteps&, ArabicKalvoApp& app, const QString& folder)> arrange;
    QStringList expected;
    bool opened;    // ApplicationOpened afterwards
    QString alert;  // the one alert shown, if any
  };
  const QString earlyDocument = QDir(runtime.path()).filePath("early.qvdf");
  std::unique_ptr<ArabicKalvoApp> firstInstance;
  const QStringList quitWithSave{"windowsAgreeToQuit", "CloseAllDatabases", "SaveLocalSettings",
                                 "exitEventLoop"};

  const std::vector<Case> cases = {
      {"first run: the layout choice after the splash",
       [](auto&, auto&, auto&) {},
       openingSteps() << "showSplash"
                      << "showKeyboardSelection" << kDocumentSteps,
       true,
       {}},
      {"later run: only the layout check",
       [](RecordingSteps& s, auto&, auto&) { s.keyboardSaved = true; },
       openingSteps() << "showSplash"
                      << "CheckForCurrentKeyboardLayout" << kDocumentSteps,
       true,
       {}},
      {"store edition: no splash",
       [](RecordingSteps& s, auto&, auto&) {
         s.keyboardSaved = true;
         Globals::TargetMacAppStoreMode = true;
       },
       openingSteps() << "CheckForCurrentKeyboardLayout" << kDocumentSteps,
       true,
       {}},
      {"second instance: creates nothing, saves nothing",
       [&](auto&, auto&, auto&) {
         firstInstance = makeApp();
         ASSERT_TRUE(firstInstance->CreateMutexInstance());
       },
       {"StoreKeyPieces", "windowsAgreeToQuit", "exitEventLoop"},
       false,
       kSecondInstance},
      {"preferences failure: quits without saving",
       [](RecordingSteps& s, auto&, auto&) { s.openPreferencesResult = false; },
       openingSteps() << "windowsAgreeToQuit"
                      << "CloseAllDatabases"
                      << "exitEventLoop",
       false,
       {}},
      {"a failing step ends start-up and quits",
       [](RecordingSteps& s, auto&, auto&) { s.throwAt = "SetupArabicCodeDicts"; },
       openingSteps() << "showSplash"
                      << "showKeyboardSelection"
                      << "SetupArabicCodeDicts" << quitWithSave,
       false,
       {}},
      {"read error during start-up: quits at the end",
       [](RecordingSteps& s, auto&, auto&) {
         s.hooks["OpenPreferences"] = [] { Globals::QuitRequired = true; };
       },
       openingSteps() << "showSplash"
                      << "showKeyboardSelection" << kDocumentSteps << quitWithSave,
       true,
       {}},
      {"document handed over during the splash opens over the empty document",
       [&](RecordingSteps& s, ArabicKalvoApp& app, auto&) {
         QFile file(earlyDocument);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         s.hooks["showSplash"] = [&app, &earlyDocument] { app.Event_OpenDocument(earlyDocument); };
       },
       openingSteps() << "showSplash"
                      << "showKeyboardSelection" << kDocumentSteps << "open " + earlyDocument,
       true,
       {}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    shell = std::make_shared<RecordingSteps>();
    messages->recorded.clear();
    auto app = makeApp();
    c.arrange(*shell, *app, runtime.path());
    app->Event_Open();
    EXPECT_EQ(shell->calls, c.expected);
    EXPECT_EQ(Globals::ApplicationOpened, c.opened);
    if (c.alert.isEmpty()) {
      EXPECT_TRUE(messages->recorded.isEmpty());
    } else {
      ASSERT_EQ(messages->recorded.size(), 1);
      EXPECT_EQ(messages->recorded[0].message, c.alert);
      EXPECT_EQ(messages->recorded[0].explanation, "You can only run one instance of Arabic Kalvo");
      EXPECT_TRUE(app->MutexQuit());
      EXPECT_EQ(JobGlobals::Preferences, nullptr);
    }
    firstInstance.reset();
    TearDown();
  }
}

TEST_F(StartupOrder, FailingStepIsReportedWithItsLocationCode) {
  shell->throwAt = "CreateEmptyDocument";
  auto app = makeApp();
  app->Event_Open();
  EXPECT_TRUE(Globals::LastExceptionReport().startsWith("PrefApp Engine-003"));
  EXPECT_TRUE(shell->calls.endsWith("exitEventLoop"));
}

// Without the folder of the working copies nothing can be kept: one message names it, nothing is
// loaded or saved, and the run ends with a non-zero exit code.
TEST_F(StartupOrder, LockThatCannotBeMadeNamesItsFolderOnceAndEndsTheRunWithAnError) {
  QFile blocker(QDir(runtime.path()).filePath("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  AppOptions options;
  options.runtimeFolder = runtime.path();
  options.lockFolder = blocker.fileName() + "/support";
  ArabicKalvoApp app(shell, options);
  app.Event_Open();
  EXPECT_EQ(shell->calls, (QStringList{"StoreKeyPieces", "windowsAgreeToQuit", "CloseAllDatabases",
                                       "exitEventLoop"}));
  EXPECT_FALSE(app.MutexQuit());
  EXPECT_EQ(messages->texts(),
            QStringList{"Arabic Kalvo cannot write in the folder \"" + options.lockFolder + "\"."});
  EXPECT_EQ(app.exitCode(), 1);
}

TEST_F(StartupOrder, VersionValuesAndLockNameFollowTheBuild) {
  auto app = makeApp();
  app->Event_Open();
  using namespace BuildSettings;
  EXPECT_EQ(Globals::ArabicKalvoAppFullVersion,
            VersionMajor * 100 + VersionMinor * 10 + VersionPatch);
  EXPECT_EQ(Globals::ArabicKalvoAppFullVersionString,
            QString("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionPatch));
  EXPECT_EQ(app->lockName(), QString("Arabic Kalvo %1.%2").arg(VersionMajor).arg(VersionMinor));
  // The lock lies beside the temporary folder it guards, not in the runtime folder.
  EXPECT_EQ(app->lockFolder(), PreferenceModule::SupportFolderLocation());
  EXPECT_TRUE(QFile::exists(QDir(app->lockFolder()).filePath(app->lockName() + ".lock")));
  EXPECT_FALSE(QFile::exists(QDir(runtime.path()).filePath(app->lockName() + ".lock")));
  EXPECT_EQ(app->exitCode(), 0);
  ASSERT_NE(JobGlobals::DebugDict, nullptr);
  EXPECT_EQ(JobGlobals::DebugDict->count(), 0);
}

}  // namespace
