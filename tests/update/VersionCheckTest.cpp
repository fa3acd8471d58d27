// The HTTP client against a server on 127.0.0.1 that this test runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "tests/update/LocalHttpServer.h"
#include "tests/update/TestWait.h"
#include "update/VersionCheckClass.h"

namespace {

const QByteArray kVersionPath = "/versioncheck/arabickalvoversioncheck.txt";

class VersionCheckTest : public ::testing::Test {
 protected:
  QUrl address(const QByteArray& path) const {
    return QUrl(server.base() + QString::fromLatin1(path));
  }
  QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
  bool settled() const { return client.DownloadCompleted || client.Errorfound; }

  LocalHttpServer server;
  QTemporaryDir dir;
  VersionCheckClass client;
};

TEST_F(VersionCheckTest, SendsTheFixedHeaderAndReadsTheFileAsMacRoman) {
  server.setRoute(kVersionPath, {200, QByteArray("<Name><;>\xC3\xA9<;;>")});
  QSignalSpy completed(&client, &VersionCheckClass::Completed);
  client.GetVersionfile(address(kVersionPath), file("softwareupdate.txt"));
  ASSERT_TRUE(waitUntil([&] { return settled(); }));
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests()[0].requestLine,
            "GET /versioncheck/arabickalvoversioncheck.txt HTTP/1.1");
  EXPECT_EQ(server.requests()[0].headers.value("user-agent"), "Arabic Kalvo Auto updator 5.2");
  EXPECT_TRUE(client.DownloadCompleted);
  EXPECT_FALSE(client.Errorfound);
  EXPECT_EQ(completed.count(), 1);
  EXPECT_EQ(client.UpdatedText, QString::fromUtf16(u"<Name><;>\u221A\u00A9<;;>"));
  QFile saved(file("softwareupdate.txt"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray("<Name><;>\xC3\xA9<;;>"));
}

TEST_F(VersionCheckTest, EveryFailureBecomesTheUsersErrorText) {
  using B = LocalHttpServer::Behaviour;
  server.setRoute("/cut.bin", {200, QByteArray(600000, 'c'), B::Cut, 30000});
  server.setRoute("/silent.bin", {200, {}, B::Silent});
  server.setRoute("/large.txt", {200, QByteArray(64 * 1024 + 1, 'v')});
  server.setRoute("/broken.txt", {500, "<html>oops</html>"});
  const QUrl refused(
      QStringLiteral("http://127.0.0.1:%1/x.txt").arg(LocalHttpServer::refusedPort()));
  struct Case {
    const char* label;
    QUrl url;
    const char* text;
  } const cases[] = {
      {"404 with a page", address("/missing.txt"), "Error ! \n404, Can't connect to Internet"},
      {"500", address("/broken.txt"), "Error ! \n500, Can't connect to Internet"},
      {"refused port", refused, "Error ! \n102, Can't connect to Internet"},
      {"cut connection", address("/cut.bin"), "Error ! \n102, Can't connect to Internet"},
      {"silent server", address("/silent.bin"), "Error ! \n102, Can't connect to Internet"},
      {"over 64 KiB", address("/large.txt"), "Error ! \n100, Can't connect to Internet"},
      {"not http", QUrl("file:///etc/hostname"), "Error ! \n100, Can't connect to Internet"},
  };
  client.setTransferTimeout(1000);  // short, so the silent server ends soon
  for (const Case& c : cases) {
    QSignalSpy errors(&client, &VersionCheckClass::Error);
    VersionCheckClass::Request request;
    request.maxBytes = 64 * 1024;
    client.GetVersionfile(c.url, file("softwareupdate.txt"), request);
    EXPECT_FALSE(client.Errorfound) << c.label << ": a new request starts without an error";
    ASSERT_TRUE(waitUntil([&] { return settled(); })) << c.label;
    EXPECT_TRUE(client.Errorfound) << c.label;
    EXPECT_FALSE(client.DownloadCompleted) << c.label;
    EXPECT_EQ(client.Errortext, QString::fromLatin1(c.text)) << c.label;
    ASSERT_EQ(errors.count(), 1) << c.label;
    EXPECT_EQ(errors[0][0].toString(), client.Errortext) << c.label;
    // An error page never lands where the caller expects the file.
    QFile saved(file("softwareupdate.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.label;
    EXPECT_FALSE(saved.readAll().contains("<html>")) << c.label;
  }
}

TEST_F(VersionCheckTest, ANewRequestAbandonsTheOneStillRunning) {
  server.setRoute("/silent.txt", {200, {}, LocalHttpServer::Behaviour::Silent});
  server.setRoute(kVersionPath, {200, "<Version><;>5.3.0<;;>"});
  QSignalSpy completed(&client, &VersionCheckClass::Completed);
  QSignalSpy errors(&client, &VersionCheckClass::Error);
  client.GetVersionfile(address("/silent.txt"), file("first.txt"));
  ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
  client.GetVersionfile(address(kVersionPath), file("second.txt"));
  ASSERT_TRUE(waitUntil([&] { return settled(); }));
  runEventsFor(50);
  EXPECT_EQ(completed.count(), 1);
  EXPECT_EQ(errors.count(), 0);
  EXPECT_EQ(client.UpdatedText, "<Version><;>5.3.0<;;>");
}

TEST_F(VersionCheckTest, NewFileOnlyNeverReplacesAFile) {
  server.setRoute("/rel.bin", {200, "new"});
  QFile existing(file("rel.bin"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("mine");
  existing.close();
  VersionCheckClass::Request request;
  request.newFileOnly = true;
  client.GetVersionfile(address("/rel.bin"), file("rel.bin"), request);
  ASSERT_TRUE(waitUntil([&] { return settled(); }));
  EXPECT_TRUE(client.Errorfound);
  ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
  EXPECT_EQ(existing.readAll(), "mine");
}

}  // namespace
