#include "app/DocumentHandOver.h"

#include <QDataStream>
#include <QDir>
#include <QLocalSocket>

namespace {
constexpr quint32 kMagic = 0x414b4830;  // "AKH0"
constexpr qint64 kMaxMessage = 256 * 1024;
constexpr int kWaitMs = 3000;
}  // namespace

DocumentHandOver::DocumentHandOver(QObject* parent) : QObject(parent) {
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

void DocumentHandOver::takeConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (socket->bytesAvailable() > kMaxMessage) {
        socket->abort();
        return;
      }
      QDataStream in(socket);
      in.startTransaction();
      quint32 magic = 0;
      QStringList documents;
      in >> magic >> documents;
      if (!in.commitTransaction()) return;  // the rest is still on its way
      socket->disconnectFromServer();
      if (magic == kMagic) emit documentsArrived(documents);
    });
  }
}

bool DocumentHandOver::send(const QString& path, const QStringList& documents) {
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kWaitMs)) return false;
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out << kMagic << documents;
  socket.write(message);
  if (!socket.waitForBytesWritten(kWaitMs)) return false;
  // The receiver hangs up once it has read the whole message.
  return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(kWaitMs);
}
