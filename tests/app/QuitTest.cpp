/*
 * Checks the quit path against a recording shell: which steps it records (windows agreeing,
 * databases closing, local settings saving, the event loop ending) and whether the local
 * preferences file is still on disk afterwards. Each test starts a run over a real file in a
 * temporary folder, keeps only the calls from the quit onward, and then ends the run by one route:
 * requestQuit, the settings code, closing the window, or a second instance cancelling. The reset
 * and read-error inputs are set after start-up, so they only reach the quit.
 */
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "app/AppShellService.h"
#include "app/LiveShellServices.h"
#include "app/PlaceholderMainWindow.h"
#include "storage/desktop/ShellService.h"
#include "tests/app/ShellFixture.h"

namespace {

class Quit : public ShellFixture {
 protected:
  // Starts a run whose local preferences database is a real file in a temporary folder, then
  // keeps only the calls the quit makes.
  std::unique_ptr<ArabicKalvoApp> startRun(bool preferencesOpen = true) {
    // The file holds arbitrary bytes; the tests only ask whether it still exists.
    database = QDir(files.path()).filePath("QVPreferences.ispf");
    QFile file(database);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stored settings");
    file.close();
    shell->inputs.LocalDatabaseFile = database;
    shell->inputs.DeletePrefsonQuitName = "Local";
    // When false, the run behaves as though its settings were never loaded.
    shell->openPreferencesResult = preferencesOpen;
    auto app = makeApp();
    app->Event_Open();
    // Start-up records calls of its own. Slicing from the first windowsAgreeToQuit keeps only the
    // quit's calls, and gives an empty list when start-up made no quit.
    const qsizetype quitStart = shell->calls.indexOf("windowsAgreeToQuit");
    shell->calls = quitStart < 0 ? QStringList{} : shell->calls.mid(quitStart);
    return app;
  }

  QTemporaryDir files;
  QString database;
};

TEST_F(Quit, WorkDependsOnTheResetAndReadErrorFlags) {
  struct Case {
    const char* name;
    bool reset, resetLocal, deleteOnQuit;
    bool saved;        // the local settings were saved
    bool fileRemains;  // the local preferences database is still there
  };
  // Saved is true only without a reset. The file is removed whenever deleteOnQuit or resetLocal is
  // set: "read error" still saves but loses the file.
  const Case cases[] = {
      {"normal quit", false, false, false, true, true},
      {"read error", false, false, true, true, false},
      {"reset without application preferences", true, false, false, false, true},
      {"reset with application preferences", true, true, false, false, false},
      {"reset with application preferences after a read error", true, true, true, false, false},
      {"reset without application preferences after a read error", true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh shell for each case, so recorded calls and inputs do not carry over.
    shell = std::make_shared<RecordingSteps>();
    auto app = startRun();
    shell->inputs.ResetArabicKalvo = c.reset;
    shell->inputs.ResetLocalSettings = c.resetLocal;
    shell->inputs.DeletePrefsonQuit = c.deleteOnQuit;
    EXPECT_TRUE(app->requestQuit());
    QStringList expected{"windowsAgreeToQuit", "CloseAllDatabases"};
    if (c.saved) expected << "SaveLocalSettings";
    expected << "exitEventLoop";
    EXPECT_EQ(shell->calls, expected);
    EXPECT_EQ(QFile::exists(database), c.fileRemains);
  }
}

TEST_F(Quit, SettingsNotLoadedInThisRunAreNeverSaved) {
  // With preferences unopened, start-up itself runs the quit, so the calls startRun keeps are
  // already the whole quit, without SaveLocalSettings.
  auto app = startRun(/*preferencesOpen=*/false);
  EXPECT_EQ(shell->calls,
            (QStringList{"windowsAgreeToQuit", "CloseAllDatabases", "exitEventLoop"}));
  EXPECT_TRUE(QFile::exists(database));
}

TEST_F(Quit, SecondInstanceQuitsWithoutTouchingAnything) {
  auto first = makeApp();
  // The first app holds the instance mutex, which makes the second run's MutexQuit true.
  ASSERT_TRUE(first->CreateMutexInstance());
  auto app = startRun();
  EXPECT_TRUE(app->MutexQuit());
  shell->inputs.ResetArabicKalvo = shell->inputs.ResetLocalSettings = true;
  shell->calls.clear();
  // Even with both reset flags set, the second instance records no call and its file stays.
  app->Event_CancelClose();
  EXPECT_TRUE(shell->calls.isEmpty());
  EXPECT_TRUE(QFile::exists(database));
}

TEST_F(Quit, CancelledQuitClearsTheResetAndTheNextQuitSaves) {
  auto app = startRun();
  shell->inputs.ResetArabicKalvo = shell->inputs.ResetLocalSettings = true;
  // Refusing windows stop the quit before any database is closed.
  shell->windowsAgree = false;
  EXPECT_FALSE(app->requestQuit());
  EXPECT_EQ(shell->calls, (QStringList{"windowsAgreeToQuit", "quitCancelled"}));
  EXPECT_TRUE(QFile::exists(database));

  shell->calls.clear();
  shell->windowsAgree = true;
  // The reset inputs are still true here; only the cancelled quit's clearing explains why this
  // quit saves and keeps the file.
  EXPECT_TRUE(app->requestQuit());
  EXPECT_EQ(shell->calls, (QStringList{"windowsAgreeToQuit", "CloseAllDatabases",
                                       "SaveLocalSettings", "exitEventLoop"}));
  EXPECT_TRUE(QFile::exists(database));
}

TEST_F(Quit, QuitWorkRunsOnceWhateverPathEndsTheRun) {
  auto app = startRun();
  EXPECT_TRUE(app->requestQuit());
  // finishQuit and a further requestQuit after a finished quit add no calls, so each count stays
  // at 1.
  app->finishQuit();
  EXPECT_TRUE(app->requestQuit());
  EXPECT_EQ(shell->calls.count("SaveLocalSettings"), 1);
  EXPECT_EQ(shell->calls.count("windowsAgreeToQuit"), 1);
}

TEST_F(Quit, QuitAskedForByTheSettingsCodeTakesTheOneQuitPath) {
  auto app = startRun();
  registerApp(app.get());
  Services::setShellService(std::make_shared<AppShellService>());
  Services::shell().requestQuit(0);
  EXPECT_TRUE(shell->calls.isEmpty());  // queued until the routine that asked has returned
  // Delivers the queued request, which then runs the same quit as requestQuit.
  QCoreApplication::processEvents();
  Services::setShellService(nullptr);
  registerApp(nullptr);
  EXPECT_EQ(shell->calls, (QStringList{"windowsAgreeToQuit", "CloseAllDatabases",
                                       "SaveLocalSettings", "exitEventLoop"}));
}

TEST_F(Quit, ClosingTheWindowAsksThenQuitsThroughTheSamePath) {
  auto app = startRun();
  registerApp(app.get());
  PlaceholderMainWindow window;
  window.show();
  shell->windowsAgree = false;
  // The close is refused, and goes through windowsAgreeToQuit just as requestQuit does.
  window.close();
  EXPECT_EQ(shell->calls, (QStringList{"windowsAgreeToQuit", "quitCancelled"}));
  shell->calls.clear();
  shell->windowsAgree = true;
  window.close();
  registerApp(nullptr);
  EXPECT_EQ(shell->calls, (QStringList{"windowsAgreeToQuit", "CloseAllDatabases",
                                       "SaveLocalSettings", "exitEventLoop"}));
}

// A quit asked for while no event loop runs (start-up called straight, as tests do) has no loop to
// end. It must not leave the thread marked as quitting, or every later modal run, a question or a
// dialog, returns at once without running.
TEST_F(Quit, AQuitOutsideTheEventLoopLeavesLaterModalRunsWorking) {
  LiveShellServices services;
  services.exitEventLoop();
  bool ran = false;
  QDialog box;
  // The timer fires inside box's own loop; if exec returned at once, ran would stay false and the
  // result would not be Accepted.
  QTimer::singleShot(0, &box, [&] {
    ran = true;
    box.accept();
  });
  EXPECT_EQ(box.exec(), QDialog::Accepted);
  EXPECT_TRUE(ran);
}

}  // namespace
