// The update window against a server on 127.0.0.1 that this test runs: the check in both modes,
// the offer, the download with its progress and signature, cancel and failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <optional>

#include "storage/JobGlobals.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/TempFolder.h"
#include "tests/update/LocalHttpServer.h"
#include "tests/update/TestSigning.h"
#include "tests/update/TestWait.h"
#include "update/DesktopOpener.h"
#include "update/DownprogWindow.h"
#include "update/UpdateConfig.h"
#include "update/UpdateDecision.h"
#include "update/UpdateEntry.h"
#include "update/VersionUpdateWindow.h"
#include "update/WeeklyCheck.h"

namespace {

using B = LocalHttpServer::Behaviour;

class RecordingOpener final : public DesktopOpener {
 public:
  bool open(const QString& path) override {
    opened.append(path);
    return true;
  }
  QStringList opened;
};

class ShowRecorder final : public QObject {
 public:
  bool shown = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) shown = true;
    return false;
  }
};

QByteArray deterministicBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  quint32 x = 12345;
  for (char& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = char(x >> 24);
  }
  return bytes;
}

const QByteArray kVersionPath = "/versioncheck/arabickalvoversioncheck.txt";

class UpdateWindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    JobGlobals::LocalSettings = makeSettingsDict();
    config = UpdateConfig::fromBuildSettings();
    config.serverBase = server.base();
    config.allowHttp = true;
    config.publicKey = key.publicKeyBase64();
    config.running = VersionNumber({5, 2, 0});
    config.releaseTarget = VersionFile::ReleaseTarget::Linux;
    config.downloadFolder = desktop.path();
    config.transferTimeoutMs = 5000;
    config.watchdogPeriodMs = 10;
    config.saveLocalSettings = [this] {
      ++saves;
      return true;
    };
    scopedConfig.emplace(config);
    Services::setDesktopOpener(opener);
    server.setRoute("/downloads/rel.bin", {200, release, B::Chunks});
    server.setRoute("/downloads/rel.bin.sig", {200, key.sign(release)});
  }

  void TearDown() override {
    if (DownprogWindow* progress = DownprogWindow::existing()) {
      progress->disconnect();
      progress->close();
    }
    if (VersionUpdateWindow* window = VersionUpdateWindow::existing()) window->close();
    waitUntil([] { return !VersionUpdateWindow::existing() && !DownprogWindow::existing(); }, 3000);
    scopedConfig.reset();
    Services::setDesktopOpener(nullptr);
    JobGlobals::LocalSettings.reset();
  }

  void serveVersion(const QString& version, const QString& releasePath = "/downloads/rel.bin") {
    const QString file = "<Name><;>Arabic Kalvo<;;>\r\n<Version><;>" + version +
                         "<;;>\r\n<UpdateType><;>u<;;>\r\n<urllinux><;>" + server.base() +
                         releasePath + "<;;>\r\n<urlmac><;>" + server.base() +
                         "/downloads/rel.dmg<;;>\r\n<urlpc><;>" + server.base() +
                         "/downloads/rel.exe<;;>\r\n";
    server.setRoute(kVersionPath, {200, file.toLatin1()});
  }

  // Starts a check on a fresh window, watching whether it is ever shown.
  VersionUpdateWindow* startCheck(bool automatic) {
    VersionUpdateWindow* window = VersionUpdateWindow::instance();
    window->installEventFilter(&shows);
    window->AutoUpdate = automatic;
    window->Checkforupdate();
    return window;
  }

  VersionUpdateWindow* offerShown() {
    serveVersion("5.2.1");
    VersionUpdateWindow* window = startCheck(false);
    EXPECT_TRUE(waitUntil([&] { return window->DownloadButton->isEnabled(); }));
    return window;
  }

  bool downloadEnded(VersionUpdateWindow* window) {
    return waitUntil([&] { return !window->UpdateDownloading && !window->isDownloading(); });
  }

  QStringList desktopFiles() const {
    return QDir(desktop.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }
  QString onDesktop(const QString& name) const { return QDir(desktop.path()).filePath(name); }
  QByteArray contents(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  LocalHttpServer server;
  TestSigningKey key;
  QTemporaryDir desktop;
  ScopedTempFolder temp;
  UpdateConfig config;
  std::optional<ScopedUpdateConfig> scopedConfig;
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  ShowRecorder shows;
  int saves = 0;
  const QByteArray release = deterministicBytes(600000);
};

TEST_F(UpdateWindowTest, ANewerReleaseIsOfferedDownloadedWithProgressVerifiedAndOpened) {
  VersionUpdateWindow* window = offerShown();
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->MainLabel->text(), "A new version of Arabic Kalvo is available!");
  EXPECT_EQ(window->Label1->text(),
            "Arabic Kalvo 5.2.1 is now available! (you have 5.2.0)\n"
            "Would you like to download it now ? ");
  EXPECT_EQ(window->Label1->textFormat(), Qt::PlainText);
  EXPECT_TRUE(window->SkipPushButton->isEnabled());
  EXPECT_EQ(window->DownloadedURL, server.base() + "/downloads/rel.bin");
  EXPECT_GT(WeeklyCheck::checkedTime(), 0.0);  // a completed check renews the week
  EXPECT_TRUE(QFile::exists(QDir(temp.path()).filePath("softwareupdate.txt")));
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests()[0].requestLine, "GET " + kVersionPath + " HTTP/1.1");

  QStringList progressTexts;
  QList<int> percentages;
  QObject::connect(window->MyVersionCheck, &VersionCheckClass::ReceiveProgress, window, [&] {
    if (DownprogWindow* progress = DownprogWindow::existing()) {
      progressTexts.append(progress->Label1->text());
      percentages.append(progress->ProgressBar1->value());
    }
  });
  window->DownloadButton->click();
  DownprogWindow* progress = DownprogWindow::existing();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->windowTitle(), "rel.bin");
  EXPECT_TRUE(progress->ProgressBar1->isVisibleTo(progress));
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->Label1->text(), "Downloading Upadate...");
  ASSERT_TRUE(downloadEnded(window));

  EXPECT_EQ(DownprogWindow::existing(), nullptr);
  EXPECT_EQ(opener->opened, QStringList{onDesktop("rel.bin")});
  EXPECT_EQ(desktopFiles(), QStringList{"rel.bin"});
  EXPECT_EQ(contents(onDesktop("rel.bin")), release);
  EXPECT_EQ(window->Label1->text(), "Download Completed...");
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->DownloadButton->isEnabled());
  EXPECT_EQ(server.requests().last().requestLine, "GET /downloads/rel.bin.sig HTTP/1.1");
  EXPECT_EQ(server.requests().last().headers.value("user-agent"), "Arabic Kalvo Auto updator 5.2");

  ASSERT_GE(progressTexts.size(), 3);
  const QRegularExpression form(R"(^\d+\.\d\d (KB|MB) of 0\.57 MB Completed$)");
  for (const QString& text : progressTexts)
    EXPECT_TRUE(form.match(text).hasMatch()) << qPrintable(text);
  EXPECT_EQ(progressTexts.last(), "0.57 MB of 0.57 MB Completed");
  EXPECT_TRUE(std::is_sorted(percentages.begin(), percentages.end()));
  EXPECT_EQ(percentages.last(), 100);
}

TEST_F(UpdateWindowTest, ADownloadOfUnknownLengthShowsABusyBar) {
  server.setRoute("/downloads/rel.bin", {200, release, B::NoLength});
  VersionUpdateWindow* window = offerShown();
  QStringList progressTexts;
  QList<int> maxima;
  QObject::connect(window->MyVersionCheck, &VersionCheckClass::ReceiveProgress, window, [&] {
    if (DownprogWindow* progress = DownprogWindow::existing()) {
      progressTexts.append(progress->Label1->text());
      maxima.append(progress->ProgressBar1->maximum());
    }
  });
  window->DownloadButton->click();
  ASSERT_TRUE(downloadEnded(window));
  ASSERT_FALSE(progressTexts.isEmpty());
  EXPECT_EQ(progressTexts.last(), "0.57 MB Completed");
  EXPECT_EQ(maxima, QList<int>(maxima.size(), 0));
  EXPECT_EQ(opener->opened, QStringList{onDesktop("rel.bin")});
}

TEST_F(UpdateWindowTest, AFileThatDoesNotVerifyIsKeptButNotOpened) {
  struct Case {
    const char* label;
    std::function<void(UpdateWindowTest&)> arrange;
    ReleaseSignature::Verdict verdict;
  } const cases[] = {
      {"signature of other bytes",
       [](UpdateWindowTest& t) {
         t.server.setRoute("/downloads/rel.bin.sig", {200, t.key.sign("other")});
       },
       ReleaseSignature::Verdict::BadSignature},
      {"no signature on the server",
       [](UpdateWindowTest& t) {
         t.server.setRoute("/downloads/rel.bin.sig", {404, "<html/>"});
       },
       ReleaseSignature::Verdict::NoSignature},
      {"no key in this build", [](UpdateWindowTest&) { updateConfig().publicKey.clear(); },
       ReleaseSignature::Verdict::NoKey},
  };
  for (const Case& c : cases) {
    SetUp();
    c.arrange(*this);
    VersionUpdateWindow* window = offerShown();
    window->DownloadButton->click();
    ASSERT_TRUE(downloadEnded(window)) << c.label;
    EXPECT_TRUE(opener->opened.isEmpty()) << c.label;
    EXPECT_EQ(desktopFiles(), QStringList{"rel.bin"}) << c.label;
    EXPECT_EQ(contents(onDesktop("rel.bin")), release) << c.label;
    EXPECT_EQ(window->Label1->text(), VersionUpdateWindow::notOpenedText(c.verdict, "rel.bin"))
        << c.label;
    EXPECT_TRUE(window->isVisible()) << c.label;
    TearDown();
    QFile::remove(onDesktop("rel.bin"));
  }
}

TEST_F(UpdateWindowTest, CancelStopsTheDownloadAtOnceAndLeavesNothingBehind) {
  server.setRoute("/downloads/rel.bin", {200, release, B::Stall});
  VersionUpdateWindow* window = offerShown();
  const QString offerText = window->Label1->text();
  window->DownloadButton->click();
  QPointer<DownprogWindow> progress = DownprogWindow::existing();
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(
      waitUntil([&] { return !progress || progress->Label1->text() != "Initializing..."; }));
  ASSERT_TRUE(progress) << qPrintable(window->MainLabel->text() + " " + window->Label1->text());
  EXPECT_EQ(progress->Label1->text(), "97.66 KB of 0.57 MB Completed");
  EXPECT_EQ(progress->ProgressBar1->value(), 16);
  EXPECT_FALSE(window->close()) << "the window stays while its download runs";
  EXPECT_TRUE(UpdateEntry::blocksQuit());

  progress->PushButton1->click();
  EXPECT_TRUE(window->DownloadAborted);
  EXPECT_FALSE(window->MyVersionCheck->isRequesting());
  EXPECT_TRUE(desktopFiles().isEmpty());
  EXPECT_EQ(window->Label1->text(), offerText);
  EXPECT_TRUE(window->DownloadButton->isEnabled());
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(waitUntil([] { return !DownprogWindow::existing(); }));
  EXPECT_FALSE(UpdateEntry::blocksQuit());
  runEventsFor(50);
  EXPECT_TRUE(opener->opened.isEmpty());
  EXPECT_TRUE(desktopFiles().isEmpty());
}

TEST_F(UpdateWindowTest, ACutDownloadIsACommunicationErrorAndLeavesNothingBehind) {
  server.setRoute("/downloads/rel.bin", {200, release, B::Cut});
  VersionUpdateWindow* window = offerShown();
  window->DownloadButton->click();
  ASSERT_TRUE(downloadEnded(window));
  EXPECT_EQ(window->MainLabel->text(), "Communication Error!");
  EXPECT_EQ(window->Label1->text(), "Error ! \n102, Can't connect to Internet");
  EXPECT_NE(window->Label1->text(), "Download Completed...");
  EXPECT_TRUE(opener->opened.isEmpty());
  EXPECT_TRUE(desktopFiles().isEmpty());
  EXPECT_EQ(DownprogWindow::existing(), nullptr);
  EXPECT_TRUE(window->isVisible());

  // The error is not sticky: a second try downloads.
  server.setRoute("/downloads/rel.bin", {200, release, B::Chunks});
  window->DownloadButton->click();
  ASSERT_TRUE(downloadEnded(window));
  EXPECT_EQ(opener->opened, QStringList{onDesktop("rel.bin")});
}

TEST_F(UpdateWindowTest, AManualCheckShowsItsErrorAndTheWatchdogReactsOnce) {
  struct Case {
    const char* label;
    QString base;
    const char* text;
  } const cases[] = {
      {"refused port", QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::refusedPort()),
       "Error ! \n102, Can't connect to Internet"},
      {"404", server.base(), "Error ! \n404, Can't connect to Internet"},
  };
  for (const Case& c : cases) {
    SetUp();
    updateConfig().serverBase = c.base;
    VersionUpdateWindow* window = startCheck(false);
    ASSERT_TRUE(waitUntil([&] { return !window->CancelButton->isEnabled(); })) << c.label;
    EXPECT_EQ(window->MainLabel->text(), "Communication Error!") << c.label;
    EXPECT_EQ(window->Label1->text(), QString::fromLatin1(c.text)) << c.label;
    EXPECT_FALSE(window->DownloadButton->isEnabled()) << c.label;
    EXPECT_TRUE(window->isVisible()) << c.label;
    window->CancelButton->setEnabled(true);
    window->hide();
    runEventsFor(60);  // several watchdog periods
    EXPECT_TRUE(window->CancelButton->isEnabled()) << c.label << ": the watchdog acted again";
    EXPECT_FALSE(window->isVisible()) << c.label;
    TearDown();
  }
}

TEST_F(UpdateWindowTest, AnAutomaticCheckShowsOnlyAnOfferThatIsNotSkipped) {
  struct Case {
    const char* label;
    const char* version;  // null: the server is not there
    const char* skip;
    bool shown;
  } const cases[] = {
      {"error", nullptr, "", false},        {"not newer", "5.2.0", "", false},
      {"skipped", "5.2.1", "5.2.1", false}, {"no version", "", "", false},
      {"newer", "5.2.1", "5.1.0", true},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.version) {
      serveVersion(QString::fromLatin1(c.version));
    } else {
      updateConfig().serverBase =
          QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::refusedPort());
    }
    JobGlobals::LocalSettings->set(WeeklyCheck::SkipKey, c.skip);
    shows.shown = false;
    QPointer<VersionUpdateWindow> window = startCheck(true);
    if (c.shown) {
      ASSERT_TRUE(waitUntil([&] { return window && window->isVisible(); })) << c.label;
      EXPECT_TRUE(window->DownloadButton->isEnabled()) << c.label;
    } else {
      ASSERT_TRUE(waitUntil([&] { return window.isNull(); })) << c.label;
      EXPECT_FALSE(shows.shown) << c.label;
      EXPECT_EQ(saves, 1) << c.label << ": closing saves the local settings";
    }
    TearDown();
    saves = 0;
  }
}

TEST_F(UpdateWindowTest, AManualCheckReportsTheVerdictAndIgnoresTheSkip) {
  struct Case {
    QByteArray file;
    const char* headline;
    QString text;
  } const cases[] = {
      {"<Version><;>5.2.0<;;>", "Update not Required", UpdateTexts::notRequired()},
      {"<Version><;>5.3<;;>", "A new version of Arabic Kalvo is available!",
       UpdateTexts::offer("5.3", VersionNumber({5, 2, 0}))},
      {"<Version><;>5.2.1", "Update not Available", UpdateTexts::notAvailable()},
      {"<html><body>Not here</body></html>", "Update not Available", UpdateTexts::notAvailable()},
  };
  for (const Case& c : cases) {
    SetUp();
    JobGlobals::LocalSettings->set(WeeklyCheck::SkipKey, "5.3");
    server.setRoute(kVersionPath, {200, c.file});
    VersionUpdateWindow* window = startCheck(false);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); })) << c.headline;
    EXPECT_EQ(window->MainLabel->text(), QString::fromLatin1(c.headline));
    EXPECT_EQ(window->Label1->text(), c.text);
    const bool offer = c.text.startsWith("Arabic Kalvo");
    EXPECT_EQ(window->DownloadButton->isEnabled(), offer) << c.headline;
    EXPECT_EQ(window->CancelButton->isEnabled(), offer) << c.headline;
    TearDown();
  }
}

TEST_F(UpdateWindowTest, AnEmptyVersionFileShowsNothing) {
  server.setRoute(kVersionPath, {200, ""});
  VersionUpdateWindow* window = startCheck(false);
  ASSERT_TRUE(waitUntil([&] { return !window->isChecking(); }));
  runEventsFor(30);
  EXPECT_FALSE(shows.shown);
  EXPECT_TRUE(window->MainLabel->text().isEmpty());
}

TEST_F(UpdateWindowTest, ASecondCheckRestartsTheWait) {
  server.setRoute(kVersionPath, {200, {}, B::Silent});
  VersionUpdateWindow* window = startCheck(false);
  ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
  serveVersion("5.2.1");
  window->Checkforupdate();
  ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
  EXPECT_EQ(window->MainLabel->text(), "A new version of Arabic Kalvo is available!");
}

TEST_F(UpdateWindowTest, SkipStoresTheVersionTextAndCloses) {
  QPointer<VersionUpdateWindow> window = offerShown();
  window->SkipPushButton->click();
  ASSERT_TRUE(waitUntil([&] { return window.isNull(); }));
  EXPECT_EQ(SettingConvert::toText(JobGlobals::LocalSettings->value(WeeklyCheck::SkipKey)),
            "5.2.1");
  EXPECT_EQ(saves, 1);
}

TEST_F(UpdateWindowTest, TheHiddenWeeklyBoxShowsTheUsersChoiceAndNeverForcesIt) {
  VersionUpdateWindow* window = VersionUpdateWindow::instance();
  EXPECT_TRUE(window->CheckUpdateweeklyCheck->isChecked()) << "absent means wanted";
  EXPECT_FALSE(JobGlobals::LocalSettings->hasKey(WeeklyCheck::WantedKey));
  window->close();
  ASSERT_TRUE(waitUntil([] { return !VersionUpdateWindow::existing(); }));

  JobGlobals::LocalSettings->set(WeeklyCheck::WantedKey, false);
  window = VersionUpdateWindow::instance();
  EXPECT_FALSE(window->CheckUpdateweeklyCheck->isChecked());
  EXPECT_FALSE(WeeklyCheck::wanted());
}

TEST_F(UpdateWindowTest, AReleaseOffTheUpdateServerIsNotFetched) {
  // Same port, another host name: not the update server.
  serveVersion("5.2.1");
  server.setRoute(kVersionPath,
                  {200, ("<Version><;>5.2.1<;;><urllinux><;>http://localhost:" +
                         QByteArray::number(server.port()) + "/downloads/rel.bin<;;>")});
  VersionUpdateWindow* window = startCheck(false);
  ASSERT_TRUE(waitUntil([&] { return window->DownloadButton->isEnabled(); }));
  window->DownloadButton->click();
  EXPECT_EQ(window->Label1->text(), VersionUpdateWindow::refusedAddressText());
  EXPECT_FALSE(window->DownloadButton->isEnabled());
  EXPECT_EQ(DownprogWindow::existing(), nullptr);
  runEventsFor(30);
  EXPECT_EQ(server.requests().size(), 1);
  EXPECT_TRUE(desktopFiles().isEmpty());
}

TEST_F(UpdateWindowTest, ADownloadNeverReplacesAFileOnTheDesktop) {
  QFile mine(onDesktop("rel.bin"));
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  mine.write("my own file");
  mine.close();
  VersionUpdateWindow* window = offerShown();
  window->DownloadButton->click();
  EXPECT_EQ(DownprogWindow::existing()->windowTitle(), "rel 2.bin");
  ASSERT_TRUE(downloadEnded(window));
  EXPECT_EQ(contents(onDesktop("rel.bin")), "my own file");
  EXPECT_EQ(contents(onDesktop("rel 2.bin")), release);
  EXPECT_EQ(opener->opened, QStringList{onDesktop("rel 2.bin")});
}

TEST_F(UpdateWindowTest, WithoutAnUpdateServerTheCommandSaysSo) {
  ScopedRecordingMessages messages;
  updateConfig().serverBase.clear();
  UpdateEntry::checkAutomatically();
  EXPECT_EQ(VersionUpdateWindow::existing(), nullptr);
  EXPECT_TRUE(messages->recorded.isEmpty());
  UpdateEntry::checkOnRequest();
  EXPECT_EQ(VersionUpdateWindow::existing(), nullptr);
  ASSERT_EQ(messages->recorded.size(), 1);
  EXPECT_EQ(messages->recorded[0].explanation, UpdateEntry::serverProblem());

  updateConfig().serverBase = server.base();
  updateConfig().allowHttp = false;
  UpdateEntry::checkOnRequest();
  EXPECT_EQ(VersionUpdateWindow::existing(), nullptr);
  EXPECT_EQ(messages->recorded.size(), 2);
  EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
