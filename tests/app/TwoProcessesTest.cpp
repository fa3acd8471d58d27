// The built shell started twice with one temporary home: the single-instance lock, the hand-over
// of the second launch's documents (quiet when taken, the message when not) and the takeover of a
// crashed run's lock, between real processes.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <vector>

#include "app/DocumentHandOver.h"
#include "tests/app/RawLocalClient.h"
#include "tests/app/TwoProcessesFixture.h"

namespace {

TEST_F(TwoProcesses, SecondLaunchHandsItsDocumentOverQuietlyAndChangesNothing) {
  const QString document = makeFile("My Letter.qvdf");
  QProcess first;
  QByteArray firstOutput;
  start(first);
  ASSERT_TRUE(awaitLine(first, firstOutput, "STARTED")) << firstOutput.toStdString();
  const auto before = files();
  ASSERT_TRUE(before.count(QDir(home.path()).relativeFilePath(lockFile())));

  QProcess second;
  start(second, {document});
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_EQ(second.exitCode(), 0);
  // The document was taken: nothing to tell the user here.
  const QByteArray secondOutput = second.readAllStandardOutput();
  EXPECT_FALSE(secondOutput.contains("ALERT")) << secondOutput.toStdString();

  EXPECT_TRUE(awaitLine(first, firstOutput, "OPENED " + document)) << firstOutput.toStdString();
  EXPECT_EQ(files(), before);

  quit(first);
  QFile settings(settingsFile());
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_EQ(settings.readAll(), "first run\nsaved at quit\n");
  EXPECT_FALSE(QFile::exists(lockFile()));
}

// Without a document to hand over, or when the running instance cannot be reached, the second
// launch says that one instance already runs.
TEST_F(TwoProcesses, SecondLaunchSaysSoWithoutADocumentOrWhenTheHandOverFails) {
  const QString document = makeFile("Letter.qvdf");
  const QString text = makeFile("notes.txt");
  QProcess first;
  QByteArray firstOutput;
  start(first);
  ASSERT_TRUE(awaitLine(first, firstOutput, "STARTED")) << firstOutput.toStdString();

  struct Case {
    const char* name;
    QStringList arguments;
    bool removeSocket;
  };
  const Case cases[] = {{"no document", {}, false},
                        {"no document of the program", {text}, false},
                        {"the running instance unreachable", {document}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.removeSocket) {
      ASSERT_TRUE(QFile::remove(socketFile()));
    }
    QProcess second;
    start(second, c.arguments);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    const QByteArray output = second.readAllStandardOutput();
    EXPECT_EQ(output.count("ALERT"), 1) << output.toStdString();
    EXPECT_TRUE(output.contains("ALERT You already running an instance of Arabic Kalvo\n"));
    // A document that did not get through is named, never left behind unsaid.
    EXPECT_EQ(output.contains("were not opened:|Letter.qvdf\n"), c.removeSocket)
        << output.toStdString();
  }
  quit(first);
  EXPECT_FALSE(firstOutput.contains("OPENED")) << firstOutput.toStdString();
}

// One window holds one document: the first opens, the running instance names the others.
TEST_F(TwoProcesses, OfSeveralDocumentsTheFirstOpensAndTheOthersAreNamed) {
  const QString a = makeFile("A.qvdf"), b = makeFile("B.qvdf"), c = makeFile("C.qvdf");
  QProcess first;
  QByteArray firstOutput;
  start(first);
  ASSERT_TRUE(awaitLine(first, firstOutput, "STARTED")) << firstOutput.toStdString();
  QProcess second;
  start(second, {a, makeFile("notes.txt"), b, c});
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_FALSE(second.readAllStandardOutput().contains("ALERT"));
  EXPECT_TRUE(awaitLine(first, firstOutput, "ALERT Only one document can be open at a time"))
      << firstOutput.toStdString();
  quit(first);
  EXPECT_EQ(firstOutput.count("OPENED"), 1) << firstOutput.toStdString();
  EXPECT_TRUE(firstOutput.contains("OPENED " + a.toUtf8() + "\n"));
  EXPECT_EQ(firstOutput.count("ALERT"), 1);
}

// Another local process keeps every connection the running instance serves busy doing nothing,
// and opens a new one whenever one is closed: a second launch's document still gets through, ahead
// of the idle ones, and opens.
TEST_F(TwoProcesses, ASecondLaunchsDocumentGetsThroughConnectionsHeldIdle) {
  const QString document = makeFile("Held.qvdf");
  QProcess first;
  QByteArray firstOutput;
  start(first);
  ASSERT_TRUE(awaitLine(first, firstOutput, "STARTED")) << firstOutput.toStdString();

  std::vector<int> held;
  const auto closeHeld = qScopeGuard([&] {
    for (int fd : held) ::close(fd);
  });
  // One more than the instance serves, until it has closed one: then it is full of idle ones.
  while (int(held.size()) <= DocumentHandOver::MaxConnections) {
    const int fd = RawLocalClient::connectTo(socketFile());
    ASSERT_GE(fd, 0);
    held.push_back(fd);
  }
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return std::any_of(held.begin(), held.end(), RawLocalClient::cut); }));
  // The one it closed goes: exactly as many are held as it serves.
  const auto closed = std::find_if(held.begin(), held.end(), RawLocalClient::cut);
  ::close(*closed);
  held.erase(closed);
  ASSERT_EQ(int(held.size()), DocumentHandOver::MaxConnections);
  ASSERT_FALSE(std::any_of(held.begin(), held.end(), RawLocalClient::cut));
  const auto keepHolding = [&] {
    for (int& fd : held) {
      if (!RawLocalClient::cut(fd)) continue;
      ::close(fd);
      fd = RawLocalClient::connectTo(socketFile());
    }
  };

  QProcess second;
  start(second, {document});
  const QDeadlineTimer limit(30000);
  while (second.state() != QProcess::NotRunning && !limit.hasExpired()) {
    keepHolding();
    second.waitForFinished(10);
  }
  ASSERT_EQ(second.state(), QProcess::NotRunning) << "the second launch kept waiting";
  const QByteArray secondOutput = second.readAllStandardOutput();
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_FALSE(secondOutput.contains("ALERT")) << secondOutput.toStdString();
  EXPECT_TRUE(awaitLine(first, firstOutput, "OPENED " + document)) << firstOutput.toStdString();
  quit(first);
}

TEST_F(TwoProcesses, LockOfACrashedRunIsTakenOver) {
  QProcess crashed;
  QByteArray crashedOutput;
  start(crashed);
  ASSERT_TRUE(awaitLine(crashed, crashedOutput, "STARTED"));
  crashed.kill();
  ASSERT_TRUE(crashed.waitForFinished(30000));
  ASSERT_TRUE(QFile::exists(lockFile()));

  QProcess next;
  QByteArray nextOutput;
  start(next);
  EXPECT_TRUE(awaitLine(next, nextOutput, "STARTED"));
  EXPECT_FALSE(nextOutput.contains("ALERT"));
  quit(next);
}

}  // namespace
