#include "app/DocumentHandOver.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

namespace {
constexpr quint32 kMagic = 0x414b4831;  // "AKH1"
constexpr char kTaken = 'K';
constexpr int kWaitMs = 3000;
constexpr int kRetryPauseMs = 100;

bool served(const QLocalSocket* socket) {
  return socket->state() == QLocalSocket::ConnectedState ||
         socket->state() == QLocalSocket::ClosingState;
}

void drop(QLocalSocket* socket) {
  socket->abort();
  socket->deleteLater();
}

// The magic, then the paths one by one. Their count is the sender's word: each path takes at least
// the four bytes of its length, so a count the message cannot hold makes it corrupt, and no room
// is made for it.
void readMessage(QDataStream& in, QStringList& documents) {
  quint32 magic = 0;
  quint32 count = 0;
  in >> magic;
  if (in.status() == QDataStream::Ok && magic != kMagic) in.setStatus(QDataStream::ReadCorruptData);
  in >> count;
  if (in.status() == QDataStream::Ok && count > DocumentHandOver::MaxMessageBytes / 4)
    in.setStatus(QDataStream::ReadCorruptData);
  for (; count > 0 && in.status() == QDataStream::Ok; --count) {
    QString path;
    in >> path;
    documents << path;
  }
}
}  // namespace

DocumentHandOver::DocumentHandOver(QObject* parent, int deadlineMs)
    : QObject(parent), deadlineMs_(deadlineMs) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &DocumentHandOver::takeConnection);
}

QString DocumentHandOver::socketPath(const QString& folder, const QString& name) {
  return QDir(folder).filePath(name + QStringLiteral(".socket"));
}

bool DocumentHandOver::listen(const QString& path) {
  if (server_.listen(path)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  QLocalServer::removeServer(path);
  return server_.listen(path);
}

int DocumentHandOver::openConnections() const {
  int open = 0;
  for (const QLocalSocket* socket : server_.findChildren<QLocalSocket*>())
    if (served(socket)) ++open;
  return open;
}

void DocumentHandOver::takeConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // This one counted, over the cap: the longest waiting makes room, or, with none waiting, this
    // one is closed at once and frees its descriptor.
    if (openConnections() > MaxConnections && !makeRoomFor(socket)) {
      drop(socket);
      continue;
    }
    serve(socket);
  }
}

void DocumentHandOver::forgetEnded() {
  served_.removeIf([](const QPointer<QLocalSocket>& s) { return !s || !served(s); });
}

// A connection still waiting for its message is one that has not delivered it at once, as a
// sender does: the oldest of them goes. One that has delivered is only sending its answer.
bool DocumentHandOver::makeRoomFor(const QLocalSocket* socket) {
  forgetEnded();
  for (const QPointer<QLocalSocket>& oldest : served_) {
    if (oldest == socket || oldest->state() != QLocalSocket::ConnectedState) continue;
    drop(oldest);
    return true;
  }
  return false;
}

void DocumentHandOver::serve(QLocalSocket* socket) {
  forgetEnded();
  served_.append(socket);
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  // Whatever has not arrived by then never will: the connection goes.
  QTimer::singleShot(deadlineMs_, socket, [socket] {
    if (socket->state() == QLocalSocket::ConnectedState) drop(socket);
  });
  connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
    if (socket->state() != QLocalSocket::ConnectedState) return;
    if (socket->bytesAvailable() > MaxMessageBytes) {
      drop(socket);
      return;
    }
    QDataStream in(socket);
    in.startTransaction();
    QStringList documents;
    readMessage(in, documents);
    if (!in.commitTransaction()) {
      if (in.status() == QDataStream::ReadCorruptData) drop(socket);
      return;  // otherwise the rest is still on its way
    }
    socket->write(&kTaken, 1);
    socket->disconnectFromServer();  // after the answer has gone
    // Told from the event loop: the documents' open asks questions and shows dialogs, whose event
    // loops would free this socket while its signal is still running.
    QMetaObject::invokeMethod(
        this, [this, documents] { emit documentsArrived(documents); }, Qt::QueuedConnection);
  });
}

namespace {

enum class Attempt { Taken, Refused, Failed };

// One connection: Refused when the receiver would not serve it (no room now, or it was cut before
// the answer, so nothing was taken and another try is safe); Failed when there is no receiver, or
// one that took the message but did not answer in time.
Attempt sendOnce(const QString& path, const QByteArray& message) {
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kWaitMs)) {
    return socket.error() == QLocalSocket::ServerNotFoundError ? Attempt::Failed : Attempt::Refused;
  }
  socket.write(message);
  if (!socket.waitForBytesWritten(kWaitMs))
    return served(&socket) ? Attempt::Failed : Attempt::Refused;
  // Only the receiver's answer tells that it took the documents.
  while (socket.bytesAvailable() < 1) {
    if (socket.waitForReadyRead(kWaitMs) || socket.bytesAvailable() >= 1) continue;
    return served(&socket) ? Attempt::Failed : Attempt::Refused;
  }
  char answer = 0;
  return socket.read(&answer, 1) == 1 && answer == kTaken ? Attempt::Taken : Attempt::Failed;
}

}  // namespace

bool DocumentHandOver::send(const QString& path, const QStringList& documents, int patienceMs) {
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out << kMagic << documents;
  if (message.size() > MaxMessageBytes) return false;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    switch (sendOnce(path, message)) {
      case Attempt::Taken: return true;
      case Attempt::Failed: return false;
      case Attempt::Refused: break;
    }
    if (waited.elapsed() + kRetryPauseMs > patienceMs) return false;
    QThread::msleep(kRetryPauseMs);
  }
}
