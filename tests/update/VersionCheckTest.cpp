// The HTTP client against a server on 127.0.0.1 that this test runs.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "tests/support/EventReceivers.h"
#include "tests/update/LocalHttpServer.h"
#include "tests/update/TestWait.h"
#include "update/VersionCheckClass.h"

namespace {

const QByteArray kVersionPath = "/versioncheck/arabickalvoversioncheck.txt";

QByteArray gzipped(const QByteArray& data) {
  z_stream stream{};
  // The window bits 15 + 16 ask zlib for a gzip header and trailer instead of its own wrapper, so
  // the bytes match what a server sends with "Content-Encoding: gzip".
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the largest possible output for this input, so the single deflate call with
  // Z_FINISH below can write the whole stream into this buffer.
  QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = uInt(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  deflate(&stream, Z_FINISH);
  // Cuts the buffer down to the bytes deflate actually produced.
  out.resize(qsizetype(stream.total_out));
  deflateEnd(&stream);
  return out;
}

// Members are destroyed in reverse order, so the client goes first, before the temporary directory
// and the server it may still be talking to.
class VersionCheckTest : public ::testing::Test {
 protected:
  QUrl address(const QByteArray& path) const {
    return QUrl(server.base() + QString::fromLatin1(path));
  }
  QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
  // A request has ended once either flag is set; waitUntil polls this after each GetVersionfile.
  bool settled() const { return client.DownloadCompleted || client.Errorfound; }

  LocalHttpServer server;
  QTemporaryDir dir;
  VersionCheckClass client;
};

// Whoever hears how a request ended may show a window: it hears it from the event loop, never
// inside an event of the reply, which that window's event loop could free.
TEST_F(VersionCheckTest, TheEndOfARequestIsToldOutsideEveryEventOfItsReply) {
  server.setRoute(kVersionPath, {200, "<Version><;>5.3.0<;;>"});
  struct Case {
    const char* name;
    QUrl url;
  };
  const Case cases[] = {
      {"completed", address(kVersionPath)},
      {"an HTTP error", address("/missing")},
      {"refused",
       QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(LocalHttpServer::refusedPort()))},
  };
  // When either signal arrives, told records the class of the latest event only if
  // receivers.latestIsPartOfADevice() is true at that moment; the test expects nothing to be
  // recorded.
  EventReceivers receivers;
  QStringList toldInside;
  auto told = [&] {
    if (receivers.latestIsPartOfADevice()) toldInside << receivers.latestClass();
  };
  QObject::connect(&client, &VersionCheckClass::Completed, told);
  QObject::connect(&client, &VersionCheckClass::Error, told);
  // Every case reuses the same client and destination file, and toldInside is cleared so one
  // case's findings don't carry into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toldInside.clear();
    client.GetVersionfile(c.url, file("softwareupdate.txt"));
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_TRUE(toldInside.isEmpty()) << qPrintable(toldInside.join(", "));
  }
}

TEST_F(VersionCheckTest, SendsTheFixedHeaderAndReadsTheFileAsMacRoman) {
  // The two bytes 0xC3 0xA9, read as Mac Roman, must become U+221A and U+00A9 in UpdatedText,
  // while the saved file keeps the raw bytes unchanged.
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
  // Each route pairs a body with a Behaviour; the cases below give the error text each one must
  // produce.
  server.setRoute("/cut.bin", {200, QByteArray(60000, 'c'), B::Cut, 30000});
  server.setRoute("/silent.bin", {200, {}, B::Silent});
  // 64 * 1024 + 1 is one byte over the maxBytes of 65536 set for every request below, which is the
  // "64.00 KB" named in kTooLarge.
  server.setRoute("/large.txt", {200, QByteArray(64 * 1024 + 1, 'v'), B::NoLength, 30000});
  server.setRoute("/announced.txt", {200, QByteArray(64 * 1024 + 1, 'v'), B::Stall, 1000});
  server.setRoute("/endless.txt", {200, QByteArray(10000, 'e'), B::Endless, 10000, 1});
  server.setRoute("/broken.txt", {500, "<html>oops</html>"});
  const char* const kTooLarge =
      "Error ! \nThe file on the update server is larger than 64.00 KB, the most Arabic Kalvo "
      "accepts.";
  const QUrl refused(
      QStringLiteral("http://127.0.0.1:%1/x.txt").arg(LocalHttpServer::refusedPort()));
  struct Case {
    const char* label;
    QUrl url;
    const char* text;
  } const cases[] = {
      {"404 with a page", address("/missing.txt"),
       "Error ! \nHTTP status 404: the update server did not send the file."},
      {"500", address("/broken.txt"),
       "Error ! \nHTTP status 500: the update server did not send the file."},
      {"refused port", refused, "Error ! \n102, Can't connect to Internet"},
      {"cut connection", address("/cut.bin"), "Error ! \n102, Can't connect to Internet"},
      {"silent server", address("/silent.bin"), "Error ! \n102, Can't connect to Internet"},
      {"over 64 KiB", address("/large.txt"), kTooLarge},
      {"announced over 64 KiB", address("/announced.txt"), kTooLarge},
      {"endless body", address("/endless.txt"), kTooLarge},
      {"not http", QUrl("file:///etc/hostname"), "Error ! \n100, Can't connect to Internet"},
  };
  client.setTransferTimeout(1000);  // short, so the silent server ends soon
  for (const Case& c : cases) {
    // The spy is created fresh for each case, so its count covers only this request.
    QSignalSpy errors(&client, &VersionCheckClass::Error);
    VersionCheckClass::Request request;
    request.maxBytes = 64 * 1024;
    client.GetVersionfile(c.url, file("softwareupdate.txt"), request);
    // Errorfound must already be cleared when GetVersionfile returns, before any event runs.
    EXPECT_FALSE(client.Errorfound) << c.label << ": a new request starts without an error";
    ASSERT_TRUE(waitUntil([&] { return settled(); })) << c.label;
    EXPECT_TRUE(client.Errorfound) << c.label;
    EXPECT_FALSE(client.DownloadCompleted) << c.label;
    EXPECT_EQ(client.Errortext, QString::fromLatin1(c.text)) << c.label;
    ASSERT_EQ(errors.count(), 1) << c.label;
    EXPECT_EQ(errors[0][0].toString(), client.Errortext) << c.label;
    // An error page never lands where the caller expects the file.
    QFile saved(file("softwareupdate.txt"));
    // Even after a failure the destination must exist and be readable; it may hold only part of a
    // body, never an error page and never more than the limit.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.label;
    const QByteArray body = saved.readAll();
    EXPECT_FALSE(body.contains("<html>")) << c.label;
    EXPECT_LE(body.size(), 64 * 1024) << c.label;
  }
  // A length over the limit is refused before the body is written.
  VersionCheckClass::Request request;
  request.maxBytes = 64 * 1024;
  // A separate destination keeps the earlier cases' leftovers out of the size check; a length
  // announced over the limit must leave the file empty.
  client.GetVersionfile(address("/announced.txt"), file("announced.txt"), request);
  ASSERT_TRUE(waitUntil([&] { return settled(); }));
  EXPECT_TRUE(client.Errorfound);
  EXPECT_EQ(QFileInfo(file("announced.txt")).size(), 0);
}

TEST_F(VersionCheckTest, TheBodyIsTakenAsSentNeverInflatedOrBeyondItsLength) {
  using B = LocalHttpServer::Behaviour;
  const QByteArray body(300000, 'o');
  // The server sends 300000 bytes but announces 100000, so the saved file must stop at exactly the
  // announced length.
  LocalHttpServer::Route overLong{200, body, B::Chunks, 50000};
  overLong.announcedLength = 100000;
  server.setRoute("/over.bin", overLong);
  // 3 MB that inflate from a few kilobytes.
  const QByteArray packed = gzipped(QByteArray(3000000, '\0'));
  // Checks that the body on the wire really is small, so that saving 3000000 bytes could only come
  // from inflating it.
  ASSERT_LT(packed.size(), 10000);
  LocalHttpServer::Route gzip{200, packed};
  // The client must store these gzip bytes exactly as sent (compared at the end), and its request
  // must ask for "identity" encoding.
  gzip.extraHeaders = "Content-Encoding: gzip\r\n";
  server.setRoute("/packed.bin", gzip);

  VersionCheckClass::Request request;
  request.loadText = false;
  client.GetVersionfile(address("/over.bin"), file("over.bin"), request);
  ASSERT_TRUE(waitUntil([&] { return settled(); }));
  EXPECT_EQ(QFileInfo(file("over.bin")).size(), 100000) << "never more than announced";
  EXPECT_EQ(server.requests().last().headers.value("accept-encoding"), "identity");

  client.GetVersionfile(address("/packed.bin"), file("packed.bin"), request);
  ASSERT_TRUE(waitUntil([&] { return settled(); }));
  ASSERT_TRUE(client.DownloadCompleted);
  QFile saved(file("packed.bin"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), packed);
}

TEST_F(VersionCheckTest, AFullDiskIsToldApartFromTheConnection) {
  using B = LocalHttpServer::Behaviour;
  using K = TransferFailure::Kind;
  // 600000 bytes is more than either reported free space: 500000 for the announced length and
  // 250000 for the unknown one.
  const QByteArray body(600000, 'd');
  server.setRoute("/known.bin", {200, body, B::Chunks});
  server.setRoute("/unknown.bin", {200, body, B::NoLength});
  struct Case {
    const char* label;
    QByteArray path;
    QString destination;
    qint64 free;  // what the disk reports; -1: not asked
    qint64 writtenAtMost;
  } const cases[] = {
      {"announced length over the free space", "/known.bin", file("known.bin"), 500000, 0},
      {"unknown length outgrows the free space", "/unknown.bin", file("unknown.bin"), 250000,
       250000},
      {"a disk that fails every write", "/known.bin", QStringLiteral("/dev/full"), -1, 0},
  };
  for (const Case& c : cases) {
    // Where /dev/full does not exist, that case is skipped rather than failed.
    if (c.destination == u"/dev/full" && !QFileInfo::exists(c.destination)) continue;
    VersionCheckClass::Request request;
    request.loadText = false;
    // The lambda captures its own copy of free, so it stays valid after this loop iteration ends;
    // with -1, freeSpace is left as the Request default.
    if (c.free >= 0) request.freeSpace = [free = c.free] { return free; };
    client.GetVersionfile(address(c.path), c.destination, request);
    ASSERT_TRUE(waitUntil([&] { return settled(); })) << c.label;
    ASSERT_TRUE(client.Errorfound) << c.label;
    // In every case, including the device that rejects each write, the failure must be classed as
    // DiskFull, not as a connection error.
    EXPECT_EQ(client.lastFailure.kind, K::DiskFull) << c.label;
    EXPECT_EQ(client.Errortext, TransferFailure{K::DiskFull}.text()) << c.label;
    // The size of /dev/full says nothing about what was written, so only real files are checked.
    if (c.destination != u"/dev/full") {
      EXPECT_LE(QFileInfo(c.destination).size(), c.writtenAtMost) << c.label;
    }
  }
}

TEST_F(VersionCheckTest, ANewRequestAbandonsTheOneStillRunning) {
  server.setRoute("/silent.txt", {200, {}, LocalHttpServer::Behaviour::Silent});
  server.setRoute(kVersionPath, {200, "<Version><;>5.3.0<;;>"});
  QSignalSpy completed(&client, &VersionCheckClass::Completed);
  QSignalSpy errors(&client, &VersionCheckClass::Error);
  client.GetVersionfile(address("/silent.txt"), file("first.txt"));
  // Waiting until the server has seen the first request makes sure the second call replaces a
  // request that is still in flight, not one that has not started yet.
  ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
  client.GetVersionfile(address(kVersionPath), file("second.txt"));
  ASSERT_TRUE(waitUntil([&] { return settled(); }));
  // Gives the abandoned request time to send a late signal; the counts must still be one
  // completion and no error.
  runEventsFor(50);
  EXPECT_EQ(completed.count(), 1);
  EXPECT_EQ(errors.count(), 0);
  EXPECT_EQ(client.UpdatedText, "<Version><;>5.3.0<;;>");
}

TEST_F(VersionCheckTest, NewFileOnlyNeverReplacesAFile) {
  server.setRoute("/rel.bin", {200, "new"});
  QFile existing(file("rel.bin"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  // The existing destination holds "mine" so the test can tell whether it was overwritten.
  existing.write("mine");
  existing.close();
  VersionCheckClass::Request request;
  request.newFileOnly = true;
  // With newFileOnly set, a destination that already exists must make the request fail.
  client.GetVersionfile(address("/rel.bin"), file("rel.bin"), request);
  ASSERT_TRUE(waitUntil([&] { return settled(); }));
  EXPECT_TRUE(client.Errorfound);
  // The same QFile object is reopened after close to read what is on disk now.
  ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
  EXPECT_EQ(existing.readAll(), "mine");
}

}  // namespace
