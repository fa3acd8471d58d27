// The hand-over socket as outside input: connections from a local process that send nothing,
// send too much or come in a flood, against the real receiver, while a real document is saved.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "app/DocumentHandOver.h"
#include "tests/app/RawLocalClient.h"
#include "tests/storage/DocumentFixture.h"
#include "tests/support/EventReceivers.h"

namespace {

constexpr int kDeadlineMs = 400;

using RawLocalClient::cut;
int connectRaw(const QString& path) { return RawLocalClient::connectTo(path); }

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
  bool sendFromAnotherThread(const QStringList& documents) { return sendTo(path, documents); }
  static bool sendTo(const QString& to, const QStringList& documents) {
    std::atomic<bool> done = false, taken = false;
    std::thread sender([&] {
      taken = DocumentHandOver::send(to, documents);
      done = true;
    });
    // The receiver serves in an event loop of its own, as in the program.
    QEventLoop serving;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &serving, [&] {
      if (done) serving.quit();
    });
    poll.start(10);
    serving.exec();
    sender.join();
    QCoreApplication::processEvents();  // what the receiver has to tell about it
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

// A message that claims more paths than it could ever hold: the connection is cut, and no room is
// made for them.
TEST_F(HandOverSocket, AMessageClaimingMorePathsThanItCanHoldIsCut) {
  QSignalSpy arrived(&receiver, &DocumentHandOver::documentsArrived);
  for (const quint32 count : {quint32(0x7fffffff), quint32(DocumentHandOver::MaxMessageBytes)}) {
    SCOPED_TRACE(count);
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << quint32(0x414b4831) << count;  // the hand-over's magic
    const int client = connectRaw(path);
    ASSERT_GE(client, 0);
    clients.push_back(client);
    ASSERT_EQ(::send(client, message.constData(), size_t(message.size()), MSG_NOSIGNAL),
              ssize_t(message.size()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cut(client); }, kDeadlineMs / 2));
  }
  EXPECT_EQ(arrived.size(), 0);
  EXPECT_TRUE(sendFromAnotherThread({"/home/u/Letter.qvdf"}));
  EXPECT_EQ(arrived.size(), 1);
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

// Another local process holding every connection the receiver serves, idle: a hand-over takes the
// place of the one that has waited longest and is taken at once. The idle ones would time out only
// after a minute here, so nothing but that room lets it in.
TEST_F(HandOverSocket, AHandOverGetsInAheadOfConnectionsHeldIdle) {
  DocumentHandOver patient{nullptr, 60000};
  const QString patientPath = socketFolder.filePath("patient.socket");
  ASSERT_TRUE(patient.listen(patientPath));
  while (int(clients.size()) < DocumentHandOver::MaxConnections) {
    const int fd = connectRaw(patientPath);
    ASSERT_GE(fd, 0);
    clients.push_back(fd);
  }
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return patient.openConnections() == DocumentHandOver::MaxConnections; }));

  QSignalSpy arrived(&patient, &DocumentHandOver::documentsArrived);
  EXPECT_TRUE(sendTo(patientPath, {"/home/u/Letter.qvdf"}));
  ASSERT_EQ(arrived.size(), 1);
  EXPECT_EQ(arrived[0][0].toStringList(), QStringList{"/home/u/Letter.qvdf"});
  EXPECT_TRUE(cut(clients.front())) << "the longest waiting made room";
  for (size_t i = 1; i < clients.size(); ++i) EXPECT_FALSE(cut(clients[i])) << i;
  EXPECT_LE(patient.openConnections(), DocumentHandOver::MaxConnections);
}

// A message box shown until the condition holds, in a modal run of its own as every question is.
void showMessageBoxUntil(const std::function<bool()>& condition) {
  QMessageBox box(QMessageBox::Question, "Arabic Kalvo", "Do you want to save changes?",
                  QMessageBox::Save | QMessageBox::Cancel);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &box, [&] {
    if (condition()) box.accept();
  });
  poll.start(10);
  box.exec();
}

// What the open of a hand-over does when the window holds unsaved text: the save question, then
// the save dialog, two modal runs one after the other. The connection that brought the documents
// ends during the first, and the second frees it: so they must not run inside an event of that
// connection. The receiver lives on and serves the next hand-over.
TEST_F(HandOverSocket, TwoMessageBoxesInARowAfterAHandOverLeaveTheReceiverServing) {
  QList<QStringList> arrived;
  int boxesShown = 0;
  EventReceivers receivers;
  QObject::connect(&receiver, &DocumentHandOver::documentsArrived,
                   [&](const QStringList& documents) {
                     EXPECT_FALSE(receivers.latestIsPartOfADevice())
                         << "told inside an event of " << qPrintable(receivers.latestClass());
                     arrived << documents;
                     showMessageBoxUntil([&] { return receiver.openConnections() == 0; });
                     showMessageBoxUntil([] { return true; });
                     boxesShown += 2;
                   });
  EXPECT_TRUE(sendFromAnotherThread({"/home/u/Letter.qvdf"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxesShown == 2; }));
  EXPECT_TRUE(sendFromAnotherThread({"/home/u/Other.qvdf"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxesShown == 4; }));
  EXPECT_EQ(arrived, (QList<QStringList>{{"/home/u/Letter.qvdf"}, {"/home/u/Other.qvdf"}}));
  EXPECT_EQ(receiver.openConnections(), 0);
}

// A sender refused because no one serves the socket yet, as while the running instance is getting
// its receiver back: it tries again for a few seconds and gets through once the receiver is there.
TEST_F(HandOverSocket, ARefusedSenderTriesAgainUntilTheReceiverServes) {
  const QString late = socketFolder.filePath("late.socket");
  ASSERT_TRUE(RawLocalClient::leaveStaleSocket(late));
  std::atomic<bool> done = false, taken = false;
  std::thread sender([&] {
    taken = DocumentHandOver::send(late, {"/home/u/Letter.qvdf"});
    done = true;
  });
  QTest::qWait(300);  // refused meanwhile
  DocumentHandOver receiverLate{nullptr, kDeadlineMs};
  QSignalSpy arrived(&receiverLate, &DocumentHandOver::documentsArrived);
  const bool listening = receiverLate.listen(late);
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  sender.join();
  ASSERT_TRUE(listening);
  EXPECT_TRUE(taken);
  EXPECT_EQ(arrived.size(), 1);

  // With no one ever serving it, the sender gives up after its patience.
  ASSERT_TRUE(RawLocalClient::leaveStaleSocket(socketFolder.filePath("never.socket")));
  EXPECT_FALSE(DocumentHandOver::send(socketFolder.filePath("never.socket"), {"/x.qvdf"}, 300));
}

}  // namespace
