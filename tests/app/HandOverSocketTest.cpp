// The hand-over socket as outside input: connections from a local process that send nothing,
// send too much or come in a flood, against the real receiver, while a real document is saved.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "app/DocumentHandOver.h"
#include "tests/storage/DocumentFixture.h"

namespace {

constexpr int kDeadlineMs = 400;

// A client of the socket's own making: no Qt, nothing sent unless asked. The descriptor is -1
// when the process has none left, -2 while the receiver's backlog is full.
int connectRaw(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  const int error = errno;
  ::close(fd);
  return error == EAGAIN ? -2 : -1;
}

// Whether the receiver has closed the client's connection.
bool cut(int fd) {
  char byte;
  const ssize_t got = ::recv(fd, &byte, 1, MSG_DONTWAIT);
  return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

int openDescriptors() { return int(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot).size()); }

class HandOverSocket : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    path = socketFolder.filePath("hand-over.socket");
    ASSERT_TRUE(receiver.listen(path));
  }
  void TearDown() override {
    for (int fd : clients) ::close(fd);
    DocumentFixture::TearDown();
  }

  // A real sender on a thread of its own, while this thread serves the receiver.
  bool sendFromAnotherThread(const QStringList& documents) {
    std::atomic<bool> done = false, taken = false;
    std::thread sender([&] {
      taken = DocumentHandOver::send(path, documents);
      done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    sender.join();
    return taken;
  }

  QTemporaryDir socketFolder;
  QString path;
  DocumentHandOver receiver{nullptr, kDeadlineMs};
  std::vector<int> clients;
};

TEST_F(HandOverSocket, ASilentOrOversizedConnectionIsCutAndAMessageStillArrives) {
  const int silent = connectRaw(path);
  ASSERT_GE(silent, 0);
  clients.push_back(silent);
  const int oversized = connectRaw(path);
  ASSERT_GE(oversized, 0);
  clients.push_back(oversized);
  const QByteArray blob(DocumentHandOver::MaxMessageBytes + 4096, 'x');
  qsizetype written = 0;
  const bool sentOrCut = QTest::qWaitFor(
      [&] {
        const ssize_t n = ::send(oversized, blob.constData() + written,
                                 size_t(blob.size() - written), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) written += n;
        return written == blob.size() || cut(oversized);
      },
      kDeadlineMs / 2);
  EXPECT_TRUE(sentOrCut);
  EXPECT_TRUE(QTest::qWaitFor([&] { return cut(oversized); }, kDeadlineMs / 2));
  EXPECT_FALSE(cut(silent));  // still within its time
  EXPECT_TRUE(QTest::qWaitFor([&] { return cut(silent); }, 3 * kDeadlineMs));

  QSignalSpy arrived(&receiver, &DocumentHandOver::documentsArrived);
  EXPECT_TRUE(sendFromAnotherThread({"/home/u/Letter.qvdf"}));
  ASSERT_EQ(arrived.size(), 1);
  EXPECT_EQ(arrived[0][0].toStringList(), QStringList{"/home/u/Letter.qvdf"});
}

// A local process that holds a flood of idle connections: the receiver serves a few and closes
// the rest at once, so the program keeps descriptors to save with; once the idle ones are cut, a
// hand-over gets through again.
TEST_F(HandOverSocket, AFloodOfIdleConnectionsLeavesSaveWorking) {
  const QString file = newSavedDocument("Letter.qvdf", QStringLiteral("أول"));
  constexpr int kFlood = 600;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit lowered = saved;
  // Room for the flood's own ends, the few served and a save; not for a receiving end each.
  lowered.rlim_cur = rlim_t(openDescriptors() + kFlood + 60);
  ASSERT_LE(lowered.rlim_cur, saved.rlim_max);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);

  while (int(clients.size()) < kFlood) {
    const int fd = connectRaw(path);
    if (fd == -1) break;  // no descriptor left in this process
    if (fd == -2) {
      QCoreApplication::processEvents();  // the receiver takes what waits
      continue;
    }
    clients.push_back(fd);
    if (clients.size() % 16 == 0) QCoreApplication::processEvents();
  }
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(int(clients.size()), kFlood);
  EXPECT_LE(receiver.openConnections(), DocumentHandOver::MaxConnections);

  view->SetText(QStringLiteral("أول ثم ثان"));
  DocumentModule::JobNotSaved = true;
  EXPECT_TRUE(DocumentModule::SaveJob());
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));

  view->SetText(QString());
  ASSERT_TRUE(DocumentModule::OpenJob(file));
  EXPECT_EQ(view->Text(), QStringLiteral("أول ثم ثان"));

  QTest::qWait(2 * kDeadlineMs);
  EXPECT_EQ(receiver.openConnections(), 0);
  EXPECT_TRUE(sendFromAnotherThread({file}));
}

}  // namespace
