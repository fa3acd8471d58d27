#include "app/DocumentHandOver.h"

#include <QDataStream>
#include <QDir>
#include <QLocalSocket>
#include <QTimer>

namespace {
constexpr quint32 kMagic = 0x414b4831;  // "AKH1"
constexpr char kTaken = 'K';
constexpr int kWaitMs = 3000;

bool served(const QLocalSocket* socket) {
  return socket->state() == QLocalSocket::ConnectedState ||
         socket->state() == QLocalSocket::ClosingState;
}

void drop(QLocalSocket* socket) {
  socket->abort();
  socket->deleteLater();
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
    // This one counted, over the cap: it is closed at once and frees its descriptor.
    if (openConnections() > MaxConnections) {
      drop(socket);
      continue;
    }
    serve(socket);
  }
}

void DocumentHandOver::serve(QLocalSocket* socket) {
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
    quint32 magic = 0;
    QStringList documents;
    in >> magic >> documents;
    if (!in.commitTransaction()) return;  // the rest is still on its way
    if (magic != kMagic) {
      drop(socket);
      return;
    }
    socket->write(&kTaken, 1);
    socket->disconnectFromServer();  // after the answer has gone
    emit documentsArrived(documents);
  });
}

bool DocumentHandOver::send(const QString& path, const QStringList& documents) {
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kWaitMs)) return false;
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out << kMagic << documents;
  if (message.size() > MaxMessageBytes) return false;
  socket.write(message);
  if (!socket.waitForBytesWritten(kWaitMs)) return false;
  // Only the receiver's answer tells that it took the documents; a refused or dropped connection
  // ends without one.
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(kWaitMs) && socket.bytesAvailable() < 1) return false;
  }
  char answer = 0;
  return socket.read(&answer, 1) == 1 && answer == kTaken;
}
