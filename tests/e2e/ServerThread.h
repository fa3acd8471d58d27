#pragma once
// The test's update server on 127.0.0.1 in a thread of its own: the end-to-end tests wait on the
// display without running an event loop, and the server answers meanwhile.
#include <QObject>
#include <QThread>

#include "tests/update/LocalHttpServer.h"

class ServerThread {
 public:
  // Serves the routes, each path with its answer.
  explicit ServerThread(const QList<QPair<QByteArray, LocalHttpServer::Route>>& routes);
  ~ServerThread();
  QString base() const { return base_; }
  // Adds or replaces a route, for answers that name the server's own address.
  void setRoute(const QByteArray& path, const LocalHttpServer::Route& route);
  qsizetype requests();

 private:
  QThread thread_;
  QObject anchor_;  // lives in the thread: what is run there goes through it
  LocalHttpServer* server_ = nullptr;
  QString base_;
};
