// The program's own services through start-up and quit, on a real preferences database in the
// test's home and the built-in engine tables: what the first run stores reaches the database at
// quit and is read by the next run, a database marked unreadable is gone after the quit, and the
// windows are drawn in the colour set and carry the program's icon. The weekly update check and a
// running download meet start-up and the quit against a server on 127.0.0.1 that the test runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <optional>

#include "app/App.h"
#include "app/AppShellService.h"
#include "app/LiveShellServices.h"
#include "controls/CanvasButtonClass.h"
#include "controls/ColorModule.h"
#include "core/Globals.h"
#include "engine/tables/EngineTables.h"
#include "mainwindow/MainWindow.h"
#include "storage/documents/DocumentModule.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JobGlobals.h"
#include "tests/app/RecordingModalWindows.h"
#include "tests/storage/DocumentFixture.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/update/LocalHttpServer.h"
#include "tests/update/TestWait.h"
#include "tools/artwork/ArtworkTable.h"
#include "update/DownprogWindow.h"
#include "update/UpdateConfig.h"
#include "update/UpdateDecision.h"
#include "update/VersionUpdateWindow.h"

namespace {

constexpr double kFirstStart = 1.9e9;

// Each test starts in a home of its own, as a first run: settings stored by an earlier test (an
// update date from another clock) would decide what this one's start-up does.
class LiveStartup : public HomeFixture {
 protected:
  // One run of the program up to its quit, at the given clock.
  void run(double clock, const std::function<void(ArabicKalvoApp&)>& beforeQuit = {}) {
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
    if (beforeQuit) beforeQuit(app);
    EXPECT_TRUE(app.requestQuit());
  }

  QTemporaryDir runtime;
  ScopedRecordingModalWindows modal;  // the splash is recorded, not waited for
};

TEST_F(LiveStartup, FirstRunSettingsReachTheDatabaseAtQuit) {
  run(kFirstStart);
  ASSERT_TRUE(QFile::exists(DatabaseGlobal::LocalDatabaseFile));
  // A week has not passed yet: the date stays the one the first run stored.
  run(kFirstStart + 10, [](ArabicKalvoApp&) {
    EXPECT_EQ(SettingConvert::toDouble(JobGlobals::LocalSettings->value("UpdatecheckedDate")),
              kFirstStart);
  });
  EXPECT_TRUE(messages->recorded.isEmpty()) << messages->texts().join(" | ").toStdString();
}

TEST_F(LiveStartup, DatabaseMarkedUnreadableIsGoneAfterTheQuit) {
  run(kFirstStart, [](ArabicKalvoApp&) {
    DatabaseGlobal::DeletePrefsonQuit = true;
    DatabaseGlobal::DeletePrefsonQuitName = "Local";
  });
  EXPECT_FALSE(QFile::exists(DatabaseGlobal::LocalDatabaseFile));
  DatabaseGlobal::DeletePrefsonQuit = false;
}

class LiveUpdate : public LiveStartup {
 protected:
  void SetUp() override {
    LiveStartup::SetUp();
    UpdateConfig config = UpdateConfig::fromBuildSettings();
    config.serverBase = server.base();
    config.allowHttp = true;
    config.running = VersionNumber({5, 2, 0});
    config.releaseTarget = VersionFile::ReleaseTarget::Linux;
    config.downloadFolder = desktop.path();
    config.watchdogPeriodMs = 10;
    scopedConfig.emplace(config);
  }
  void TearDown() override {
    if (DownprogWindow* progress = DownprogWindow::existing()) progress->close();
    if (VersionUpdateWindow* window = VersionUpdateWindow::existing()) window->close();
    waitUntil([] { return !VersionUpdateWindow::existing() && !DownprogWindow::existing(); }, 3000);
    scopedConfig.reset();
    LiveStartup::TearDown();
  }
  static double storedDate() {
    return SettingConvert::toDouble(JobGlobals::LocalSettings->value("UpdatecheckedDate"));
  }
  void serveVersion(const QByteArray& version) {
    server.setRoute(kVersionPath, {200, "<Version><;>" + version + "<;;><urllinux><;>" +
                                            server.base().toLatin1() + kRelease + "<;;>"});
  }

  const QByteArray kVersionPath = "/versioncheck/arabickalvoversioncheck.txt";
  const QByteArray kRelease = "/downloads/rel.tar.gz";
  LocalHttpServer server;
  QTemporaryDir desktop;
  std::optional<ScopedUpdateConfig> scopedConfig;
};

TEST_F(LiveUpdate, ACheckThatFailsAtStartUpRunsAgainAtTheNextStart) {
  // Clocks near the real one: a check that gets its answer stores the real time.
  const double firstStart = double(QDateTime::currentSecsSinceEpoch()) - 3 * 604800;
  run(firstStart);
  EXPECT_TRUE(server.requests().isEmpty()) << "the first start only stores the date";

  // A week later the server is broken: the check fails unseen and renews nothing.
  server.setRoute(kVersionPath, {500, "<html>down</html>"});
  run(firstStart + 604801, [&](ArabicKalvoApp&) {
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    ASSERT_TRUE(waitUntil([] { return !VersionUpdateWindow::existing(); }));
    EXPECT_EQ(storedDate(), firstStart);
  });

  // The next start checks again, and this time gets its answer: the week starts anew.
  serveVersion("5.2.0");
  run(firstStart + 604802, [&](ArabicKalvoApp&) {
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    ASSERT_TRUE(waitUntil([] { return !VersionUpdateWindow::existing(); }));
    EXPECT_GT(storedDate(), firstStart + 604802);
  });
  run(double(QDateTime::currentSecsSinceEpoch()) + 60);
  EXPECT_EQ(server.requests().size(), 2) << "no check within the week";
  EXPECT_TRUE(messages->recorded.isEmpty()) << messages->texts().join(" | ").toStdString();
}

TEST_F(LiveUpdate, QuitAndTheCloseBoxWaitForADownloadAndSaySo) {
  serveVersion("5.2.1");
  server.setRoute(kRelease, {200, QByteArray(600000, 'r'), LocalHttpServer::Behaviour::Stall});
  run(kFirstStart, [&](ArabicKalvoApp& app) {
    VersionUpdateWindow* window = VersionUpdateWindow::instance();
    window->Checkforupdate();
    ASSERT_TRUE(waitUntil([&] { return window->DownloadButton->isEnabled(); }));
    window->DownloadButton->click();
    QPointer<DownprogWindow> progress = DownprogWindow::existing();
    ASSERT_TRUE(progress);
    ASSERT_TRUE(waitUntil([&] { return progress->Label1->text() != "Initializing..."; }));

    EXPECT_FALSE(app.requestQuit());
    ASSERT_EQ(messages->recorded.size(), 1);
    EXPECT_EQ(messages->recorded[0].message, UpdateTexts::DownloadRunning);

    // The main window's close box ends the program after the same questions.
    registerApp(&app);
    QPointer<MainWindow> main = MainWindow::existing();
    ASSERT_TRUE(main);
    main->close();
    const bool said = waitUntil([&] { return messages->recorded.size() == 2; });
    registerApp(nullptr);
    ASSERT_TRUE(said);
    EXPECT_EQ(messages->recorded[1].message, UpdateTexts::DownloadRunning);
    EXPECT_TRUE(main);
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(window->isDownloading());

    progress->PushButton1->click();
    messages->recorded.clear();
  });
  EXPECT_TRUE(messages->recorded.isEmpty()) << "the quit after the cancel went through";
}

// The darkest grey among the pixels right of x: the caption's ink on a pressed face.
int darkestFrom(const QImage& picture, int x) {
  int darkest = 255;
  for (int py = 0; py < picture.height(); ++py)
    for (int px = std::max(0, x); px < picture.width(); ++px)
      darkest = std::min(darkest, qGray(picture.pixel(px, py)));
  return darkest;
}

TEST_F(LiveStartup, TheProgramsShellServiceCreatesTheColourSetBeforeAnyWindow) {
  // As at program start: every colour black.
  using namespace PictureModule;
  for (QColor* colour :
       {&Transperant_GroundColor, &Transperant_GroundColor3, &Transperant_GroundColor_light,
        &PageDisplayColour_Boarder, &PageDisplayColour_Boarder_Light, &PageDisplayColour_Black,
        &PageDisplayColour_Black_Medium, &PageDisplayColour_White})
    *colour = QColor(0, 0, 0);
  Services::setShellService(std::make_shared<AppShellService>());  // as the program installs it
  run(kFirstStart, [](ArabicKalvoApp&) {
    EXPECT_EQ(PageDisplayColour_Black_Medium, QColor(77, 77, 77));
    EXPECT_EQ(PageDisplayColour_Boarder, QColor(115, 115, 115));
    // A pressed toolbar button's caption is drawn in the medium dark grey, not in black.
    MainWindow* window = MainWindow::existing();
    ASSERT_TRUE(window);
    const CanvasButtonClass* button = window->KeyboardButton();
    ASSERT_TRUE(button->PicPressed);
    const int ink = darkestFrom(*button->PicPressed, button->captionX());
    EXPECT_GT(ink, 50) << "pressed caption too dark: " << ink;
    EXPECT_LT(ink, 130) << "no caption drawn: " << ink;
  });
  Services::setShellService(nullptr);
}

TEST_F(LiveStartup, TheWindowsShowTheProgramsIconInEveryThemeSize) {
  run(kFirstStart, [](ArabicKalvoApp&) {
    MainWindow* window = MainWindow::existing();
    ASSERT_TRUE(window);
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    for (int size : Artwork::IconSizes) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), window->windowIcon().cacheKey());
  });
}

}  // namespace
