#include "tests/update/LocalHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr qsizetype kMaxRequestBytes = 64 * 1024;

QByteArray reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}
}  // namespace

LocalHttpServer::LocalHttpServer() {
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

QString LocalHttpServer::base() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

quint16 LocalHttpServer::refusedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

void LocalHttpServer::onConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
  }
}

void LocalHttpServer::onReadable(QTcpSocket* socket) {
  QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
  if (socket->property("answered").toBool()) return;
  const qsizetype end = buffer.indexOf("\r\n\r\n");
  if (end < 0) {
    if (buffer.size() > kMaxRequestBytes)
      socket->abort();
    else
      socket->setProperty("buffer", buffer);
    return;
  }
  socket->setProperty("answered", true);
  const QList<QByteArray> lines = buffer.left(end).split('\n');
  Request request;
  request.requestLine = lines.value(0).trimmed();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0) {
      request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                             lines[i].mid(colon + 1).trimmed());
    }
  }
  requests_.append(request);
  const QByteArray target = request.requestLine.split(' ').value(1);
  const QByteArray path =
      target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
  Route route;
  if (routes_.contains(path)) {
    route = routes_.value(path);
  } else {
    route.status = 404;
    route.body = "<html><body><h1>Not Found</h1></body></html>";
  }
  answer(socket, route);
}

void LocalHttpServer::answer(QTcpSocket* socket, const Route& route) {
  if (route.behaviour == Behaviour::Silent) return;
  QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reason(route.status) +
                    "\r\nContent-Type: application/octet-stream\r\n";
  if (route.behaviour != Behaviour::NoLength && route.behaviour != Behaviour::Endless) {
    const qint64 length = route.announcedLength >= 0 ? route.announcedLength : route.body.size();
    head += "Content-Length: " + QByteArray::number(length) + "\r\n";
  }
  head += route.extraHeaders + "Connection: close\r\n\r\n";
  socket->write(head);
  switch (route.behaviour) {
    case Behaviour::Whole:
      socket->write(route.body);
      socket->disconnectFromHost();
      break;
    case Behaviour::Chunks:
    case Behaviour::NoLength:
    case Behaviour::Endless: sendChunks(socket, route.body, route); break;
    case Behaviour::Stall: socket->write(route.body.left(route.chunkSize)); break;
    case Behaviour::Cut:
      socket->write(route.body.left(route.chunkSize));
      socket->disconnectFromHost();
      break;
    case Behaviour::Silent: break;
  }
}

void LocalHttpServer::sendChunks(QTcpSocket* socket, QByteArray rest, const Route& route) {
  socket->write(rest.left(route.chunkSize));
  rest.remove(0, std::min<qsizetype>(route.chunkSize, rest.size()));
  if (rest.isEmpty()) {
    if (route.behaviour != Behaviour::Endless) {
      socket->disconnectFromHost();
      return;
    }
    rest = route.body;
  }
  QPointer<QTcpSocket> alive(socket);
  QTimer::singleShot(route.pauseMs, this, [this, alive, rest, route] {
    if (alive && alive->state() == QAbstractSocket::ConnectedState) sendChunks(alive, rest, route);
  });
}
