#pragma once
// An HTTP server on 127.0.0.1 inside the test process. Each path answers in one of the ways the
// update code has to cope with; unknown paths get a 404 page. Connections end with the server.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

class LocalHttpServer : public QObject {
  Q_OBJECT

 public:
  enum class Behaviour {
    Whole,     // status, Content-Length and the body at once
    Chunks,    // the body in chunks with short pauses between them
    Stall,     // the first chunk, then nothing more
    Cut,       // declares the whole length, sends the first chunk and closes
    NoLength,  // no Content-Length: the body in chunks, then the connection closes
    Silent,    // reads the request and never answers
    Endless,   // no Content-Length: the body's chunks over and over until the client goes
  };
  struct Route {
    int status = 200;
    QByteArray body;
    Behaviour behaviour = Behaviour::Whole;
    qint64 chunkSize = 100000;
    int pauseMs = 20;             // between chunks
    qint64 announcedLength = -1;  // the Content-Length sent, when not the body's own size
    QByteArray extraHeaders{};    // whole header lines, each ending in CRLF
  };
  struct Request {
    QByteArray requestLine;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
  };

  LocalHttpServer();
  QString base() const;  // "http://127.0.0.1:<port>"
  quint16 port() const { return server_.serverPort(); }
  void setRoute(const QByteArray& path, const Route& route) { routes_.insert(path, route); }
  const QList<Request>& requests() const { return requests_; }

  // A port on 127.0.0.1 on which nothing listens.
  static quint16 refusedPort();

 private:
  void onConnection();
  void onReadable(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const Route& route);
  void sendChunks(QTcpSocket* socket, QByteArray rest, const Route& route);

  QTcpServer server_;
  QHash<QByteArray, Route> routes_;
  QList<Request> requests_;
};
