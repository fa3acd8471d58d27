// The update window against a server on 127.0.0.1 that this test runs: the check in both modes,
// the offer, the download with its progress and signature, cancel and failures, where the file
// lands and what is left of it, and a download that holds the quit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <QWindow>
#include <cmath>
#include <optional>

#include "storage/settings/JobGlobals.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowKeys.h"
#include "tests/update/LocalHttpServer.h"
#include "tests/update/TestSigning.h"
#include "tests/update/TestWait.h"
#include "tests/update/VersionFileText.h"
#include "update/DesktopOpener.h"
#include "update/DownprogWindow.h"
#include "update/TransferFailure.h"
#include "update/UpdateConfig.h"
#include "update/UpdateDecision.h"
#include "update/UpdateEntry.h"
#include "update/VersionUpdateWindow.h"
#include "update/WeeklyCheck.h"

namespace {

using B = LocalHttpServer::Behaviour;

// Records each path it is asked to open and answers with accepts. A test can then check which
// files were opened and can make opening fail.
class RecordingOpener final : public DesktopOpener {
 public:
  bool open(const QString& path) override {
    opened.append(path);
    return accepts;
  }
  QStringList opened;
  bool accepts = true;  // false: no program on the system takes the file
};

// Notes whether the watched window ever received a Show event. It never consumes an event, because
// it returns false. Its flag goes back to false only when a test resets it by hand.
class ShowRecorder final : public QObject {
 public:
  bool shown = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) shown = true;
    return false;
  }
};

// Fills size bytes from a fixed seed with a linear congruential step and keeps the top byte of
// each 32-bit state. Every call with the same size gives the same bytes, so a signature made from
// them can be checked again.
QByteArray deterministicBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  quint32 x = 12345;
  for (char& b : bytes) {
    // quint32 arithmetic wraps modulo 2^32, and the step relies on that wrap. The low bits of such
    // a step repeat quickly, which is why the shift by 24 keeps the top byte.
    x = x * 1103515245u + 12345u;
    b = char(x >> 24);
  }
  return bytes;
}

// The height of the plain text laid out `width` pixels wide with every line inside that width
// (a word longer than a line broken inside).
int linesWithin(const QString& text, const QFont& font, int width) {
  // Breaking anywhere lets a word wider than the line, such as a long folder name, be split. Every
  // line then fits the width, and the summed height is what the text needs at that width.
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  qreal height = 0;
  // Each newline starts a paragraph with its own layout. The heights of all lines of all
  // paragraphs are added into one total.
  for (const QString& paragraph : text.split(u'\n')) {
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      height += line.height();
    }
    layout.endLayout();
  }
  // The total is rounded up so that a fractional line height never makes the needed height look
  // smaller than the label's whole-pixel height.
  return int(std::ceil(height));
}

// Joins a local HTTP server, a signing key, and temporary desktop, home and temp folders to an
// update configuration that points at them. Tests with several cases call SetUp and TearDown
// themselves around each case. The server, key, folders and saves counter persist across those
// calls, so each case must leave the desktop empty, and saves is reset by hand.
class UpdateWindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Each run of SetUp gets fresh local settings, so skip and weekly keys from an earlier case
    // are gone.
    JobGlobals::LocalSettings = makeSettingsDict();
    // Build settings give the defaults. Every field set below then aims the update code at this
    // test's server, key and folders.
    config = UpdateConfig::fromBuildSettings();
    config.serverBase = server.base();
    config.allowHttp = true;
    config.publicKey = key.publicKeyBase64();
    // With 5.2.0 running, the 5.2.1 served by offerShown counts as newer, and a served 5.2.0 does
    // not.
    config.running = VersionNumber({5, 2, 0});
    config.releaseTarget = VersionFile::ReleaseTarget::Linux;
    config.downloadFolder = desktop.path();
    config.homeFolder = home.path();
    // The limit is 4 MiB, which is 4 194 304 bytes. The 600 000-byte release fits under it, while
    // the 5 MiB body of the over-limit case does not.
    config.downloadLimit = 4 * 1048576;
    config.transferTimeoutMs = 5000;
    // A 10 ms watchdog period means a 60 ms wait spans several periods.
    config.watchdogPeriodMs = 10;
    // Counts saves instead of writing settings to disk. Returning true reports each save as done.
    config.saveLocalSettings = [this] {
      ++saves;
      return true;
    };
    // The installed configuration is built from this copy. A later change to config takes effect
    // only after another emplace; changes made through updateConfig() act on the installed one.
    scopedConfig.emplace(config);
    Services::setDesktopOpener(opener);
    // The release is sent in chunks so that several progress updates arrive. Its signature is
    // served at the same path with .sig added.
    server.setRoute(kRelease, {200, release, B::Chunks});
    server.setRoute(kRelease + ".sig", {200, key.sign(release)});
  }

  void TearDown() override {
    // Closing the progress window cancels a download still running, so the window may close.
    if (DownprogWindow* progress = DownprogWindow::existing()) progress->close();
    if (VersionUpdateWindow* window = VersionUpdateWindow::existing()) window->close();
    // Windows may finish closing on a later turn of the event loop. The wait of up to 3 s
    // therefore runs before the config, opener and settings are taken away.
    waitUntil([] { return !VersionUpdateWindow::existing() && !DownprogWindow::existing(); }, 3000);
    scopedConfig.reset();
    Services::setDesktopOpener(nullptr);
    JobGlobals::LocalSettings.reset();
  }

  // A version file whose Linux release is at releaseAddress (a path on this server, or a whole
  // address); an empty one leaves the Linux record out.
  void serveVersion(const QString& version, const QString& releaseAddress = kRelease) {
    // A leading slash marks a path on this server: kRelease becomes server.base() +
    // "/downloads/rel.tar.gz". Anything else, including the empty string, is passed on unchanged.
    const bool onThisServer = releaseAddress.startsWith(u'/');
    server.setRoute(
        kVersionPath,
        {200, versionFileText(server.base(), version,
                              onThisServer ? server.base() + releaseAddress : releaseAddress)});
  }

  // Starts a check on a fresh window, watching whether it is ever shown.
  VersionUpdateWindow* startCheck(bool automatic) {
    VersionUpdateWindow* window = VersionUpdateWindow::instance();
    // The filter is installed before the check starts, so a Show event during the check is
    // recorded.
    window->installEventFilter(&shows);
    // AutoUpdate picks the mode. An automatic check shows the window only for an offer, while a
    // manual check always shows an answer, as the tests below check.
    window->AutoUpdate = automatic;
    window->Checkforupdate();
    return window;
  }

  // Serves 5.2.1 against the running 5.2.0, then waits until Download is enabled. In the
  // manual-check cases, Download is enabled exactly when an offer is shown.
  VersionUpdateWindow* offerShown(bool automatic = false) {
    serveVersion("5.2.1");
    VersionUpdateWindow* window = startCheck(automatic);
    EXPECT_TRUE(waitUntil([&] { return window->DownloadButton->isEnabled(); }));
    return window;
  }

  // Starts the download and waits until its first bytes are shown.
  QPointer<DownprogWindow> downloadUnderWay(VersionUpdateWindow* window) {
    window->DownloadButton->click();
    // The progress window already exists right after the click, before any byte arrives.
    QPointer<DownprogWindow> progress = DownprogWindow::existing();
    EXPECT_TRUE(progress);
    // The wait also stops if the progress window has gone, for example when the download failed at
    // once. The next line then prints both labels of the update window to show why.
    EXPECT_TRUE(
        waitUntil([&] { return !progress || progress->Label1->text() != "Initializing..."; }));
    EXPECT_TRUE(progress) << qPrintable(window->MainLabel->text() + " " + window->Label1->text());
    return progress;
  }

  // Once the window offers a release at an address that may not be fetched: Download shows the
  // refusal, opens no progress window and fetches nothing more from the update server.
  void expectDownloadRefused(VersionUpdateWindow* window, const std::string& label) {
    // An ASSERT inside a void helper only returns from the helper, which is why callers wrap this
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(waitUntil([&] { return window->DownloadButton->isEnabled(); })) << label;
    // The count is taken before the click, so any request the click caused shows up as growth.
    const qsizetype requests = server.requests().size();
    window->DownloadButton->click();
    EXPECT_EQ(window->Label1->text(), VersionUpdateWindow::refusedAddressText()) << label;
    EXPECT_EQ(DownprogWindow::existing(), nullptr) << label;
    // Gives a request sent after the click 30 ms to reach the server before the counts are
    // compared.
    runEventsFor(30);
    EXPECT_EQ(server.requests().size(), requests) << label << ": only the version file was fetched";
  }

  bool downloadEnded(VersionUpdateWindow* window) {
    // The download has ended only when both the UpdateDownloading flag and isDownloading() are
    // false. waitUntil's default time limit bounds the wait.
    return waitUntil([&] { return !window->UpdateDownloading && !window->isDownloading(); });
  }

  QStringList desktopFiles() const {
    // Lists top-level files only, with hidden and system ones included, so a leftover file with a
    // dot name still shows.
    return QDir(desktop.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }
  // Everything under folder, files and folders, hidden ones too, relative to it.
  static QStringList everythingIn(const QString& folder) {
    QStringList found;
    // Walks subfolders and skips only the dot entries, so an empty folder left behind also makes
    // the list non-empty.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << QDir(folder).relativeFilePath(it.next());
    // Sorting makes comparisons independent of the order in which the file system lists entries.
    found.sort();
    return found;
  }
  QString onDesktop(const QString& name) const { return QDir(desktop.path()).filePath(name); }
  QByteArray contents(const QString& path) const {
    QFile file(path);
    // A missing or unreadable file reads as empty, so comparing it with the release fails as an
    // ordinary mismatch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  inline static const QByteArray kRelease = "/downloads/rel.tar.gz";

  ScopedRecordingMessages messages;
  LocalHttpServer server;
  TestSigningKey key;
  QTemporaryDir desktop;
  QTemporaryDir home;
  ScopedTempFolder temp;
  UpdateConfig config;
  std::optional<ScopedUpdateConfig> scopedConfig;
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  ShowRecorder shows;
  int saves = 0;
  // These 600 000 bytes are shown as 0.57 MB, because 600000 / 1048576 = 0.572.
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
  EXPECT_EQ(window->DownloadedURL, server.base() + kRelease);
  EXPECT_GT(WeeklyCheck::checkedTime(), 0.0);  // a completed check renews the week
  EXPECT_TRUE(QFile::exists(QDir(temp.path()).filePath("softwareupdate.txt")));
  // Before Download is clicked, only the version file has been fetched.
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests()[0].requestLine, "GET " + kVersionPath + " HTTP/1.1");

  QStringList progressTexts;
  QList<int> percentages;
  // Samples the progress window's text and bar after each progress signal. Passing window as the
  // context ties the connection to the update window's lifetime.
  QObject::connect(window->MyVersionCheck, &VersionCheckClass::ReceiveProgress, window, [&] {
    if (DownprogWindow* progress = DownprogWindow::existing()) {
      progressTexts.append(progress->Label1->text());
      percentages.append(progress->ProgressBar1->value());
    }
  });
  window->DownloadButton->click();
  DownprogWindow* progress = DownprogWindow::existing();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->windowTitle(), "rel.tar.gz");
  EXPECT_TRUE(progress->ProgressBar1->isVisibleTo(progress));
  // The offer hides while the download runs and comes back with the result, as checked below.
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->Label1->text(), "Downloading Upadate...");
  ASSERT_TRUE(downloadEnded(window));

  EXPECT_EQ(DownprogWindow::existing(), nullptr);
  EXPECT_EQ(opener->opened, QStringList{onDesktop("rel.tar.gz")});
  EXPECT_EQ(desktopFiles(), QStringList{"rel.tar.gz"});
  EXPECT_EQ(contents(onDesktop("rel.tar.gz")), release);
  EXPECT_EQ(window->Label1->text(),
            "Download Completed...\nSaved as " + QDir::toNativeSeparators(onDesktop("rel.tar.gz")));
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->DownloadButton->isEnabled());
  // The signature is the last request, so it is fetched after the release body.
  EXPECT_EQ(server.requests().last().requestLine, "GET " + kRelease + ".sig HTTP/1.1");
  EXPECT_EQ(server.requests().last().headers.value("user-agent"), "Arabic Kalvo Auto updator 5.2");
  EXPECT_TRUE(messages->recorded.isEmpty());

  // At least three samples show that the chunked body produced several separate progress steps.
  ASSERT_GE(progressTexts.size(), 3);
  // Amounts carry two decimals and are given in KB or MB. The total is always 0.57 MB, as computed
  // for release.
  const QRegularExpression form(R"(^\d+\.\d\d (KB|MB) of 0\.57 MB Completed$)");
  for (const QString& text : progressTexts)
    EXPECT_TRUE(form.match(text).hasMatch()) << qPrintable(text);
  EXPECT_EQ(progressTexts.last(), "0.57 MB of 0.57 MB Completed");
  // The percentages never go down and end at 100.
  EXPECT_TRUE(std::is_sorted(percentages.begin(), percentages.end()));
  EXPECT_EQ(percentages.last(), 100);
}

// The automatic offer stands in front of the main window, also when the main window comes up
// after the offer (the check answered while start-up still ran).
TEST_F(UpdateWindowTest, TheAutomaticOfferStandsInFrontOfTheMainWindow) {
  QWidget mainWindow;
  bool mainWindowUp = false;
  // Returns null until mainWindowUp is set, so the offer can appear before any main window exists.
  config.ownerWindow = [&]() -> QWidget* { return mainWindowUp ? &mainWindow : nullptr; };
  // Emplaced again so that the installed configuration uses this ownerWindow.
  scopedConfig.emplace(config);

  VersionUpdateWindow* window = offerShown(true);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowHandle()->transientParent(), nullptr);  // no main window yet

  mainWindow.show();
  mainWindowUp = true;
  mainWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
  // Called again once the main window is active, bringToFront makes the main window the offer's
  // transient parent and activates the offer.
  UpdateEntry::bringToFront();
  EXPECT_EQ(window->windowHandle()->transientParent(), mainWindow.windowHandle());
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// Nothing on the system opens the file: the window says so, and where the file is.
TEST_F(UpdateWindowTest, AFinishedDownloadThatNoProgramOpenedSaysWhereItWasSaved) {
  // Every open now fails, so the finished download can only be pointed to by its path.
  opener->accepts = false;
  VersionUpdateWindow* window = offerShown();
  window->DownloadButton->click();
  ASSERT_TRUE(downloadEnded(window));
  const QString saved = onDesktop("rel.tar.gz");
  EXPECT_EQ(opener->opened, QStringList{saved});
  EXPECT_EQ(contents(saved), release);
  EXPECT_EQ(window->Label1->text(), "Download Completed...\nSaved as " +
                                        QDir::toNativeSeparators(saved) +
                                        "\nNo program on this computer opened it: please open "
                                        "it from there.");
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->DownloadButton->isEnabled());
}

// However long the path the file was saved under, every line of the message shows whole: the
// label takes the lines it needs, breaking a path's long names where a line ends, and the window
// grows by them, its buttons below the text.
TEST_F(UpdateWindowTest, TheFinishedDownloadsMessageShowsWholeForLongPaths) {
  opener->accepts = false;
  // Each case saves the release into a folder of its own, so the message holds a path of a
  // different shape.
  struct Case {
    const char* label;
    QString folder;  // under the temporary desktop
  };
  QString manyNames;
  while (manyNames.size() < 300) manyNames += QStringLiteral("/Folder %1").arg(manyNames.size());
  const Case cases[] = {
      {"an ordinary path", QString()},
      {"300 characters of short names", manyNames},
      {"a name of 200 letters", "/" + QString(200, u'n')},
      {"names of 200 and 150 letters without a blank",
       "/" + QString(200, u'a') + "/" + QString(150, u'b')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case's folder lies under the desktop; the empty folder of the first case is the desktop
    // itself.
    const QString folder = desktop.path() + c.folder;
    ASSERT_TRUE(QDir().mkpath(folder));
    config.downloadFolder = folder;
    // Emplaced again so this case's window saves into the new folder.
    scopedConfig.emplace(config);
    VersionUpdateWindow* window = offerShown();
    window->DownloadButton->click();
    ASSERT_TRUE(downloadEnded(window));
    ASSERT_TRUE(window->Label1->text().endsWith("please open it from there."));
    ASSERT_TRUE(window->isVisible());
    // Lets the layout react to the new label text before any size is read.
    QApplication::processEvents();

    QLabel* label = window->Label1;
    // heightForWidth gives the height the label needs at its current width, and that must not
    // exceed the height it was given.
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
    // The label lies inside its box, the box inside the window, the buttons below the box.
    EXPECT_TRUE(window->GroupBox1->contentsRect().contains(label->geometry()));
    EXPECT_TRUE(window->rect().contains(window->GroupBox1->geometry()));
    for (const QPushButton* button :
         {window->DownloadButton, window->SkipPushButton, window->CancelButton}) {
      EXPECT_TRUE(window->rect().contains(button->geometry())) << qPrintable(button->text());
      EXPECT_GT(button->y(), window->GroupBox1->geometry().bottom());
    }
    // Laid out with nothing reaching past the label's right edge, the text fits its height.
    EXPECT_LE(linesWithin(label->text(), label->font(), label->width()), label->height());
    // And the label draws down to its last line.
    const QImage picture = label->grab().toImage();
    // Finds the lowest row of the label's picture that holds a dark pixel, meaning a gray value
    // below 100.
    int lowestInk = -1;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 100) lowestInk = y;
    // That row must lie within the label's last two line spacings, so the final line is drawn
    // rather than cut off above it.
    EXPECT_GT(lowestInk, label->height() - 2 * QFontMetrics(label->font()).lineSpacing());
    // The tooltip carries the full saved path in native separators, matching what the opener was
    // asked to open.
    EXPECT_EQ(label->toolTip(), QDir::toNativeSeparators(opener->opened.last()));
    EXPECT_TRUE(opener->opened.last().startsWith(folder));
    // Closing between cases lets the next offerShown build a fresh window at its own size.
    window->close();
    ASSERT_TRUE(waitUntil([] { return !VersionUpdateWindow::existing(); }));
  }
}

// The offer's ordinary texts keep the window at its own size.
TEST_F(UpdateWindowTest, TheOfferKeepsTheWindowsOwnSize) {
  VersionUpdateWindow* window = offerShown();
  // 574 by 167 is the size the window has without any growth; the offer's ordinary text has to fit
  // inside it.
  EXPECT_EQ(window->size(), QSize(574, 167));
  EXPECT_LE(window->Label1->heightForWidth(window->Label1->width()), window->Label1->height());
}

TEST_F(UpdateWindowTest, ADownloadOfUnknownLengthShowsABusyBar) {
  // NoLength sends the body without a length, so the download has no total to measure against.
  server.setRoute(kRelease, {200, release, B::NoLength});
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
  // With no total, the text drops the "of" part.
  EXPECT_EQ(progressTexts.last(), "0.57 MB Completed");
  // Every sample has a maximum of 0. A QProgressBar whose range is 0 to 0 shows a busy indicator
  // instead of a percentage.
  EXPECT_EQ(maxima, QList<int>(maxima.size(), 0));
  EXPECT_EQ(opener->opened, QStringList{onDesktop("rel.tar.gz")});
}

TEST_F(UpdateWindowTest, ADownloadThatDoesNotVerifyIsDeletedNotOpened) {
  struct Case {
    const char* label;
    std::function<void(UpdateWindowTest&)> arrange;
    ReleaseSignature::Verdict verdict;
  } const cases[] = {
      {"signature of other bytes",
       [](UpdateWindowTest& t) {
         t.server.setRoute(kRelease + ".sig", {200, t.key.sign("other")});
       },
       ReleaseSignature::Verdict::BadSignature},
      {"no signature on the server",
       [](UpdateWindowTest& t) {
         t.server.setRoute(kRelease + ".sig", {404, "<html/>"});
       },
       ReleaseSignature::Verdict::NoSignature},
      {"no key in this build", [](UpdateWindowTest&) { updateConfig().publicKey.clear(); },
       ReleaseSignature::Verdict::NoKey},
      {"a body longer than announced: only the announced part is taken",
       [](UpdateWindowTest& t) {
         LocalHttpServer::Route overLong{200, t.release, B::Chunks};
         // Announcing 300 000 of the 600 000 bytes means only the first half is kept. That half
         // does not match the signature made over the whole release.
         overLong.announcedLength = 300000;
         t.server.setRoute(kRelease, overLong);
       },
       ReleaseSignature::Verdict::BadSignature},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh SetUp, which restores the release routes and the key that the
    // previous case's arrange changed.
    SetUp();
    // The case's change goes in after SetUp and before the check, so it replaces the defaults
    // SetUp just put in place.
    c.arrange(*this);
    VersionUpdateWindow* window = offerShown();
    window->DownloadButton->click();
    ASSERT_TRUE(downloadEnded(window)) << c.label;
    EXPECT_TRUE(opener->opened.isEmpty()) << c.label;
    // Nothing at all is left on the desktop, not even the unverified file.
    EXPECT_EQ(everythingIn(desktop.path()), QStringList()) << c.label;
    EXPECT_EQ(window->Label1->text(), VersionUpdateWindow::notVerifiedText(c.verdict)) << c.label;
    EXPECT_TRUE(window->isVisible()) << c.label;
    EXPECT_TRUE(window->DownloadButton->isEnabled()) << c.label;
    TearDown();
  }
}

TEST_F(UpdateWindowTest, AHiddenOrUnlistedNameIsNeverWrittenAndTheHomeGetsAFolderOfItsOwn) {
  const QByteArray script = "echo planted\n";
  // Each path ends in a name that may not be written: a hidden name, a script or launcher
  // extension, or a name holding an encoded line feed.
  for (const char* path : {"/.bash_profile", "/downloads/.profile.tar.gz", "/downloads/rel.sh",
                           "/downloads/rel.desktop", "/downloads/rel%0A.deb"}) {
    SetUp();
    // The desktop folder is the home folder, as xdg-user-dirs has it without a Desktop folder.
    config.homeFolder = desktop.path();
    scopedConfig.emplace(config);
    // The body is served and correctly signed, so only its name can cause the refusal.
    server.setRoute(path, {200, script});
    server.setRoute(QByteArray(path) + ".sig", {200, key.sign(script)});
    serveVersion("5.2.1", QString::fromLatin1(path));
    VersionUpdateWindow* window = startCheck(false);
    ASSERT_NO_FATAL_FAILURE(expectDownloadRefused(window, path));
    EXPECT_EQ(everythingIn(desktop.path()), QStringList()) << path;
    TearDown();
  }

  // After the refused names, one ordinary release with the download folder equal to the home
  // folder.
  SetUp();
  config.homeFolder = desktop.path();
  scopedConfig.emplace(config);
  VersionUpdateWindow* window = offerShown();
  window->DownloadButton->click();
  ASSERT_TRUE(downloadEnded(window));
  const QString saved = QDir(desktop.path()).filePath("Arabic Kalvo Downloads/rel.tar.gz");
  // The release lands in a folder created for it under the home, not loose in the home, and
  // nothing else is written.
  EXPECT_EQ(everythingIn(desktop.path()),
            (QStringList{"Arabic Kalvo Downloads", "Arabic Kalvo Downloads/rel.tar.gz"}));
  EXPECT_EQ(contents(saved), release);
  EXPECT_EQ(opener->opened, QStringList{saved});
}

TEST_F(UpdateWindowTest, AnEndlessTooLargeOrDiskFillingBodyIsStoppedAndDeleted) {
  struct Case {
    const char* label;
    LocalHttpServer::Route route;
    qint64 freeBytes;  // what the disk reports; -1: the real disk
    const char* headline;
    TransferFailure failure;
  } const cases[] = {
      {"endless body",
       {200, deterministicBytes(200000), B::Endless, 100000, 1},
       -1,
       "Communication Error!",
       {TransferFailure::Kind::TooLarge, 4 * 1048576}},
      {"announced over the limit",
       {200, deterministicBytes(5 * 1048576), B::Stall},
       -1,
       "Communication Error!",
       {TransferFailure::Kind::TooLarge, 4 * 1048576}},
      {"announced over the free space",
       {200, release, B::Chunks},
       500000,
       "Download not Saved",
       {TransferFailure::Kind::DiskFull, 0}},
      {"unknown length over the free space",
       {200, release, B::NoLength},
       250000,
       "Download not Saved",
       {TransferFailure::Kind::DiskFull, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    // With no bytes kept back, the reported free space alone decides the disk-full cases.
    updateConfig().keepFreeBytes = 0;
    if (c.freeBytes >= 0) {
      // Reports this case's free bytes, and checks that the folder asked about is the download
      // folder.
      updateConfig().freeSpace = [this, free = c.freeBytes](const QString& folder) {
        EXPECT_EQ(folder, desktop.path());
        return free;
      };
    }
    // The 600 000-byte release exceeds 500 000 free bytes when announced. With no length, it is
    // stopped once more than 250 000 bytes have come.
    server.setRoute(kRelease, c.route);
    VersionUpdateWindow* window = offerShown();
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    window->DownloadButton->click();
    ASSERT_TRUE(downloadEnded(window)) << c.label;
    // A 10 s bound on the whole download shows the body was stopped; the endless body would
    // otherwise never end.
    EXPECT_LT(QDateTime::currentMSecsSinceEpoch() - start, 10000) << c.label;
    EXPECT_EQ(window->MainLabel->text(), QString::fromLatin1(c.headline)) << c.label;
    EXPECT_EQ(window->Label1->text(), c.failure.text()) << c.label;
    EXPECT_TRUE(opener->opened.isEmpty()) << c.label;
    // Whatever was written before the stop has been deleted, folders included.
    EXPECT_EQ(everythingIn(desktop.path()), QStringList()) << c.label;
    EXPECT_TRUE(window->isVisible()) << c.label;
    EXPECT_TRUE(window->DownloadButton->isEnabled()) << c.label << ": the offer stays";
    TearDown();
  }
}

TEST_F(UpdateWindowTest, CancelStopsTheDownloadAtOnceAndLeavesNothingBehind) {
  // Stall makes the server stop sending partway, so the download is still running when Cancel is
  // pressed.
  server.setRoute(kRelease, {200, release, B::Stall});
  VersionUpdateWindow* window = offerShown();
  const QString offerText = window->Label1->text();
  QPointer<DownprogWindow> progress = downloadUnderWay(window);
  ASSERT_TRUE(progress);
  // The first chunk may come in a few reads; the count stops where the server stalls.
  EXPECT_TRUE(waitUntil([&] {
    // 97.66 KB is 100 000 / 1024, the amount received when the server stops.
    return !progress || progress->Label1->text() == "97.66 KB of 0.57 MB Completed";
  })) << qPrintable(progress ? progress->Label1->text() : QString());
  ASSERT_TRUE(progress);
  // 16 is 100 000 of 600 000 bytes, which is 16.67 %, cut down to a whole percent.
  EXPECT_EQ(progress->ProgressBar1->value(), 16);

  // Cancel takes effect within the click. The flags, the removed file and the restored offer text
  // are all checked with no wait.
  progress->PushButton1->click();
  EXPECT_TRUE(window->DownloadAborted);
  EXPECT_FALSE(window->MyVersionCheck->isRequesting());
  EXPECT_TRUE(desktopFiles().isEmpty());
  EXPECT_EQ(window->Label1->text(), offerText);
  EXPECT_TRUE(window->DownloadButton->isEnabled());
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(waitUntil([] { return !DownprogWindow::existing(); }));
  EXPECT_FALSE(UpdateEntry::blocksQuit());
  // 50 ms of events, so that a late completion would still show up as an opened or written file.
  runEventsFor(50);
  EXPECT_TRUE(opener->opened.isEmpty());
  EXPECT_TRUE(desktopFiles().isEmpty());
  EXPECT_TRUE(messages->recorded.isEmpty());
}

TEST_F(UpdateWindowTest, QuitClosingOrANewCheckDuringADownloadSayThatItRuns) {
  server.setRoute(kRelease, {200, release, B::Stall});
  VersionUpdateWindow* window = offerShown();
  QPointer<DownprogWindow> progress = downloadUnderWay(window);
  ASSERT_TRUE(progress);
  // Counted now, so that any check started by an attempt shows as a new request.
  const qsizetype requests = server.requests().size();
  struct Attempt {
    const char* label;
    std::function<bool()> refused;
  } const attempts[] = {
      {"quit", [] { return UpdateEntry::blocksQuit(); }},
      {"the update window's close", [&] { return !window->close(); }},
      {"Check for Version Update..",
       [] {
         UpdateEntry::checkOnRequest();
         return true;
       }},
  };
  QWidget elsewhere;  // in front before each attempt
  elsewhere.show();
  for (const Attempt& a : attempts) {
    // Cleared first, so each attempt must produce exactly one message of its own.
    messages->recorded.clear();
    elsewhere.activateWindow();
    // Another window is made active first, so that the progress window coming to the front can be
    // seen.
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &elsewhere; }));
    // Each lambda returns true when the action was refused. blocksQuit reports the block itself,
    // and a refused close returns false. checkOnRequest returns nothing, so its refusal shows only
    // in the message and the request count.
    EXPECT_TRUE(a.refused()) << a.label;
    ASSERT_EQ(messages->recorded.size(), 1) << a.label;
    EXPECT_EQ(messages->recorded[0].message, "A download is running") << a.label;
    EXPECT_EQ(messages->recorded[0].explanation, UpdateTexts::downloadRunning()) << a.label;
    ASSERT_TRUE(progress) << a.label;
    EXPECT_TRUE(progress->isVisible()) << a.label;
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == progress.data(); }, 2000))
        << a.label << ": the download window comes to the front";
    EXPECT_TRUE(progress->PushButton1->isEnabled()) << a.label;
    EXPECT_TRUE(window->isDownloading()) << a.label << ": the download goes on";
  }
  EXPECT_EQ(server.requests().size(), requests) << "no new check was started";

  // The window manager closing the progress window cancels, so no download runs unseen.
  progress->close();
  // Closing the progress window cancels at once: the flags and the desktop are checked without
  // waiting.
  EXPECT_FALSE(window->isDownloading());
  EXPECT_TRUE(window->DownloadAborted);
  EXPECT_TRUE(desktopFiles().isEmpty());
  EXPECT_TRUE(window->isVisible());
  messages->recorded.clear();
  // With no download running, quit is no longer blocked and no message is given.
  EXPECT_FALSE(UpdateEntry::blocksQuit());
  EXPECT_TRUE(messages->recorded.isEmpty());
}

TEST_F(UpdateWindowTest, ACutDownloadIsACommunicationErrorAndLeavesNothingBehind) {
  server.setRoute(kRelease, {200, release, B::Cut});
  VersionUpdateWindow* window = offerShown();
  window->DownloadButton->click();
  ASSERT_TRUE(downloadEnded(window));
  EXPECT_EQ(window->MainLabel->text(), "Communication Error!");
  // A connection cut before the body ends is reported as error 102.
  EXPECT_EQ(window->Label1->text(), "Error ! \n102, Can't connect to Internet");
  EXPECT_TRUE(opener->opened.isEmpty());
  EXPECT_TRUE(desktopFiles().isEmpty());
  EXPECT_EQ(DownprogWindow::existing(), nullptr);
  EXPECT_TRUE(window->isVisible());

  // The error is not sticky: a second try downloads.
  server.setRoute(kRelease, {200, release, B::Chunks});
  // The same offer window starts the second download; no new check is needed.
  window->DownloadButton->click();
  ASSERT_TRUE(downloadEnded(window));
  EXPECT_EQ(opener->opened, QStringList{onDesktop("rel.tar.gz")});
}

TEST_F(UpdateWindowTest, AfterACancelOrAFailureTheWindowKeepsTheOfferInEitherMode) {
  struct Case {
    const char* label;
    bool automatic;
    B behaviour;
    bool cancel;
  } const cases[] = {
      {"automatic, cancelled", true, B::Stall, true},
      {"automatic, cut", true, B::Cut, false},
      {"automatic, HTTP status", true, B::Whole, false},
      {"manual, cancelled", false, B::Stall, true},
      {"manual, cut", false, B::Cut, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // The Whole behaviour with a 404 status gives an HTTP-status failure rather than a cut
    // connection.
    const bool notFound = c.behaviour == B::Whole;
    server.setRoute(kRelease, {notFound ? 404 : 200, release, c.behaviour});
    // A QPointer shows the window as null if the watchdog deleted it, instead of leaving a
    // dangling pointer.
    QPointer<VersionUpdateWindow> window = offerShown(c.automatic);
    const QString offerText = window->Label1->text();
    if (c.cancel) {
      // The download has to be under way before Cancel is pressed, so this branch waits for its
      // first bytes.
      QPointer<DownprogWindow> progress = downloadUnderWay(window);
      ASSERT_TRUE(progress) << c.label;
      progress->PushButton1->click();
    } else {
      window->DownloadButton->click();
    }
    ASSERT_TRUE(downloadEnded(window)) << c.label;
    runEventsFor(60);  // several watchdog periods
    ASSERT_TRUE(window) << c.label << ": the watchdog closed the offer";
    EXPECT_TRUE(window->isVisible()) << c.label;
    EXPECT_TRUE(window->DownloadButton->isEnabled()) << c.label;
    EXPECT_TRUE(window->SkipPushButton->isEnabled()) << c.label;
    EXPECT_TRUE(window->CancelButton->isEnabled()) << c.label;
    if (c.cancel) {
      EXPECT_EQ(window->MainLabel->text(), "A new version of Arabic Kalvo is available!");
      EXPECT_EQ(window->Label1->text(), offerText) << c.label;
    } else {
      EXPECT_EQ(window->MainLabel->text(), "Communication Error!") << c.label;
      // A 404 is reported with its status, and a cut connection as error 102.
      const TransferFailure failure = notFound
                                          ? TransferFailure{TransferFailure::Kind::HttpStatus, 404}
                                          : TransferFailure{TransferFailure::Kind::Connection, 102};
      EXPECT_EQ(window->Label1->text(), failure.text()) << c.label;
    }
    TearDown();
  }
}

TEST_F(UpdateWindowTest, AManualCheckShowsItsErrorAndTheWatchdogReactsOnce) {
  struct Case {
    const char* label;
    QString base;
    QString text;
  } const cases[] = {
      {"refused port", QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::refusedPort()),
       "Error ! \n102, Can't connect to Internet"},
      {"no version file (404)", server.base(),
       "Error ! \nHTTP status 404: the update server did not send the file."},
  };
  for (const Case& c : cases) {
    SetUp();
    // Changed on the installed configuration, so the check goes to the refused port or to a server
    // with no version route.
    updateConfig().serverBase = c.base;
    VersionUpdateWindow* window = startCheck(false);
    // Cancel becoming disabled marks that the error has been shown.
    ASSERT_TRUE(waitUntil([&] { return !window->CancelButton->isEnabled(); })) << c.label;
    EXPECT_EQ(window->MainLabel->text(), "Communication Error!") << c.label;
    EXPECT_EQ(window->Label1->text(), c.text) << c.label;
    EXPECT_FALSE(window->DownloadButton->isEnabled()) << c.label;
    EXPECT_TRUE(window->isVisible()) << c.label;
    EXPECT_EQ(WeeklyCheck::checkedTime(), 0.0) << c.label << ": a failed check renews nothing";
    // Re-enabling Cancel and hiding the window undoes what the error did. If the watchdog reacted
    // to the error again, it would undo this, and the two checks below would fail.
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
    const char* version;  // null: the server is not there; "-": an empty version file
    const char* skip;
    bool linuxRecord;
    bool shown;
  } const cases[] = {
      {"error", nullptr, "", true, false},
      {"empty version file", "-", "", true, false},
      {"not newer", "5.2.0", "", true, false},
      {"skipped", "5.2.1", "5.2.1", true, false},
      {"no version", "", "", true, false},
      {"no release for this system", "5.2.1", "", false, false},
      {"newer", "5.2.1", "5.1.0", true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    // A null version points the check at a port that refuses connections.
    if (!c.version) {
      updateConfig().serverBase =
          QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::refusedPort());
    } else if (QByteArray(c.version) == "-") {
      // An empty body is served with status 200.
      server.setRoute(kVersionPath, {200, ""});
    } else {
      // An empty version string serves a file with no version, and linuxRecord false leaves the
      // Linux record out.
      serveVersion(QString::fromLatin1(c.version), c.linuxRecord ? kRelease : QString());
    }
    // Stores the skipped version; the empty string means none is skipped.
    JobGlobals::LocalSettings->set(WeeklyCheck::SkipKey, c.skip);
    // Reset by hand, because the filter object persists across cases.
    shows.shown = false;
    QPointer<VersionUpdateWindow> window = startCheck(true);
    if (c.shown) {
      ASSERT_TRUE(waitUntil([&] { return window && window->isVisible(); })) << c.label;
      EXPECT_TRUE(window->DownloadButton->isEnabled()) << c.label;
    } else {
      ASSERT_TRUE(waitUntil([&] { return window.isNull(); })) << c.label;
      EXPECT_FALSE(shows.shown) << c.label;
      // A window that closes unseen still saves the local settings once.
      EXPECT_EQ(saves, 1) << c.label << ": closing saves the local settings";
    }
    TearDown();
    // SetUp does not reset saves, so each case zeroes it here.
    saves = 0;
  }
}

TEST_F(UpdateWindowTest, AManualCheckAlwaysEndsWithAVisibleAnswer) {
  // A Linux release record in the version file's own markup, pointing at kRelease on this server.
  const QByteArray linuxRecord = "<urllinux><;>" + server.base().toLatin1() + kRelease + "<;;>";
  struct Case {
    QByteArray file;
    const char* headline;
    QString text;
  } const cases[] = {
      {"<Version><;>5.2.0<;;>" + linuxRecord, "Update not Required", UpdateTexts::notRequired()},
      {"<Version><;>5.3<;;>" + linuxRecord, "A new version of Arabic Kalvo is available!",
       UpdateTexts::offer("5.3", VersionNumber({5, 2, 0}))},
      {"<Version><;>5.3.0<;;><urlmac><;>" + server.base().toLatin1() + "/r.dmg<;;>",
       "Update not Required", UpdateTexts::noRelease()},
      {"<Version><;>5.2.1", "Update not Available", UpdateTexts::notAvailable()},
      {"<html><body>Not here</body></html>", "Update not Available", UpdateTexts::notAvailable()},
      {"", "Communication Error!", UpdateTexts::networkProblem()},
  };
  for (const Case& c : cases) {
    SetUp();
    // With 5.3 skipped, the manual check still offers 5.3, unlike the automatic one.
    JobGlobals::LocalSettings->set(WeeklyCheck::SkipKey, "5.3");
    server.setRoute(kVersionPath, {200, c.file});
    VersionUpdateWindow* window = startCheck(false);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); })) << c.headline;
    EXPECT_EQ(window->MainLabel->text(), QString::fromLatin1(c.headline));
    EXPECT_EQ(window->Label1->text(), c.text);
    // Offer texts are told apart from the other answers by their opening words.
    const bool offer = c.text.startsWith("Arabic Kalvo");
    // All three buttons are enabled only for an offer; every other answer leaves them all
    // disabled.
    EXPECT_EQ(window->DownloadButton->isEnabled(), offer) << c.headline;
    EXPECT_EQ(window->SkipPushButton->isEnabled(), offer) << c.headline;
    EXPECT_EQ(window->CancelButton->isEnabled(), offer) << c.headline;
    // Only an answer renews the week.
    EXPECT_EQ(WeeklyCheck::checkedTime() > 0, !c.file.isEmpty()) << c.headline;
    TearDown();
  }
}

TEST_F(UpdateWindowTest, ASecondCheckRestartsTheWait) {
  // Silent takes the request and never answers, so the first check is still waiting.
  server.setRoute(kVersionPath, {200, {}, B::Silent});
  VersionUpdateWindow* window = startCheck(false);
  // The first request must have arrived before the second check starts.
  ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
  serveVersion("5.2.1");
  // The second check starts over and fetches the newly served version, whose answer is then shown.
  window->Checkforupdate();
  ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
  EXPECT_EQ(window->MainLabel->text(), "A new version of Arabic Kalvo is available!");
}

// Return and the keypad's Enter press Download Update, Escape presses Remind me Later; while the
// check runs Download is disabled and takes Return without acting. In the progress window Escape
// presses Cancel and Return does nothing.
TEST_F(UpdateWindowTest, ReturnEnterAndEscapeAnswerTheOfferAndTheDownload) {
  // Stall keeps the download running while the keys are typed.
  server.setRoute(kRelease, {200, release, B::Stall});
  const struct {
    const char* label;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } downloadKeys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                      {"Enter", Qt::Key_Enter, Qt::KeypadModifier}};
  for (const auto& k : downloadKeys) {
    SCOPED_TRACE(k.label);
    // Each key gets a fresh offer, because Escape at the end of the loop closes the window.
    QPointer<VersionUpdateWindow> window = offerShown();
    ASSERT_TRUE(window);
    const QString offerText = window->Label1->text();
    typeKey(window, k.key, k.modifiers);
    QPointer<DownprogWindow> progress = DownprogWindow::existing();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(window->isDownloading());

    // Neither Return nor the keypad's Enter acts in the progress window; the download keeps
    // running.
    typeKey(progress, Qt::Key_Return);
    typeKey(progress, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(window->isDownloading());
    typeKey(progress, Qt::Key_Escape);
    EXPECT_TRUE(window->DownloadAborted);
    EXPECT_FALSE(window->isDownloading());
    ASSERT_TRUE(waitUntil([&] { return progress.isNull(); }));
    EXPECT_EQ(window->Label1->text(), offerText);

    typeKey(window, Qt::Key_Escape);  // Remind me Later
    ASSERT_TRUE(waitUntil([&] { return window.isNull(); }));
    // Leaving with Escape stores no skipped version.
    EXPECT_FALSE(JobGlobals::LocalSettings->hasKey(WeeklyCheck::SkipKey));
  }

  // With a silent version route, the check never gets an answer.
  server.setRoute(kVersionPath, {200, "", B::Silent});
  QPointer<VersionUpdateWindow> checking = startCheck(false);
  // Shown by hand, so the keys reach a window whose check is still waiting.
  checking->show();
  ASSERT_FALSE(checking->DownloadButton->isEnabled());
  typeKey(checking, Qt::Key_Return);
  EXPECT_EQ(DownprogWindow::existing(), nullptr);
  EXPECT_TRUE(checking->isChecking());
  typeKey(checking, Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return checking.isNull(); }));
  EXPECT_TRUE(desktopFiles().isEmpty());
}

TEST_F(UpdateWindowTest, SkipStoresTheVersionTextAndCloses) {
  QPointer<VersionUpdateWindow> window = offerShown();
  window->SkipPushButton->click();
  ASSERT_TRUE(waitUntil([&] { return window.isNull(); }));
  // The skip is stored as the offered version's text, and the settings are saved once.
  EXPECT_EQ(SettingConvert::toText(JobGlobals::LocalSettings->value(WeeklyCheck::SkipKey)),
            "5.2.1");
  EXPECT_EQ(saves, 1);
}

TEST_F(UpdateWindowTest, TheHiddenWeeklyBoxShowsTheUsersChoiceAndNeverForcesIt) {
  VersionUpdateWindow* window = VersionUpdateWindow::instance();
  EXPECT_TRUE(window->CheckUpdateweeklyCheck->isChecked()) << "absent means wanted";
  // Opening the window and reading the box writes no key.
  EXPECT_FALSE(JobGlobals::LocalSettings->hasKey(WeeklyCheck::WantedKey));
  window->close();
  ASSERT_TRUE(waitUntil([] { return !VersionUpdateWindow::existing(); }));

  // Only an explicit false unchecks the box when the window is opened again.
  JobGlobals::LocalSettings->set(WeeklyCheck::WantedKey, false);
  window = VersionUpdateWindow::instance();
  EXPECT_FALSE(window->CheckUpdateweeklyCheck->isChecked());
  EXPECT_FALSE(WeeklyCheck::wanted());
}

TEST_F(UpdateWindowTest, AReleaseOffTheUpdateServerIsNotFetched) {
  // A second server with the release and a valid signature, so a refusal cannot come from a failed
  // fetch.
  LocalHttpServer otherPort;
  otherPort.setRoute(kRelease, {200, release});
  otherPort.setRoute(kRelease + ".sig", {200, key.sign(release)});
  const QString cases[] = {
      // Same port, another host name: not the update server.
      QStringLiteral("http://localhost:%1").arg(server.port()) + kRelease,
      // Same host, another port: not the update server either.
      otherPort.base() + kRelease,
      QStringLiteral("https://127.0.0.1:%1").arg(server.port()) + kRelease,
  };
  for (const QString& address : cases) {
    SetUp();
    serveVersion("5.2.1", address);
    VersionUpdateWindow* window = startCheck(false);
    ASSERT_NO_FATAL_FAILURE(expectDownloadRefused(window, address.toStdString()));
    // After the refusal, Download stays disabled.
    EXPECT_FALSE(window->DownloadButton->isEnabled());
    EXPECT_TRUE(otherPort.requests().isEmpty()) << qPrintable(address);
    EXPECT_TRUE(desktopFiles().isEmpty());
    TearDown();
  }
}

TEST_F(UpdateWindowTest, ADownloadNeverReplacesAFileOnTheDesktop) {
  // A file of the user's own, with the release's name, already on the desktop.
  QFile mine(onDesktop("rel.tar.gz"));
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  mine.write("my own file");
  mine.close();
  VersionUpdateWindow* window = offerShown();
  window->DownloadButton->click();
  // The next free name inserts " 2" before the extensions, keeping .tar.gz whole.
  EXPECT_EQ(DownprogWindow::existing()->windowTitle(), "rel 2.tar.gz");
  ASSERT_TRUE(downloadEnded(window));
  EXPECT_EQ(contents(onDesktop("rel.tar.gz")), "my own file");
  EXPECT_EQ(contents(onDesktop("rel 2.tar.gz")), release);
  EXPECT_EQ(opener->opened, QStringList{onDesktop("rel 2.tar.gz")});
}

TEST_F(UpdateWindowTest, WithoutAnUpdateServerTheCommandSaysSo) {
  updateConfig().serverBase.clear();
  // With no server, the automatic check does nothing, not even show a message.
  UpdateEntry::checkAutomatically();
  EXPECT_EQ(VersionUpdateWindow::existing(), nullptr);
  EXPECT_TRUE(messages->recorded.isEmpty());
  // Asked for by the user, the check gives exactly one message and opens no window.
  UpdateEntry::checkOnRequest();
  EXPECT_EQ(VersionUpdateWindow::existing(), nullptr);
  ASSERT_EQ(messages->recorded.size(), 1);
  EXPECT_EQ(messages->recorded[0].explanation, UpdateEntry::serverProblem());

  updateConfig().serverBase = server.base();
  // With http no longer allowed, the http server base is refused in the same way: a second message
  // and no request.
  updateConfig().allowHttp = false;
  UpdateEntry::checkOnRequest();
  EXPECT_EQ(VersionUpdateWindow::existing(), nullptr);
  EXPECT_EQ(messages->recorded.size(), 2);
  EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
