/*
 * Keeps a LocalHttpServer on its own thread, reached only through anchor_, which lives there: each
 * call posts a lambda and blocks until it has run, so the server is built, changed and deleted in
 * that thread.
 */
#include "tests/e2e/ServerThread.h"

ServerThread::ServerThread(const QList<QPair<QByteArray, LocalHttpServer::Route>>& routes) {
  anchor_.moveToThread(&thread_);
  thread_.start();
  // Blocking keeps the referenced routes alive until copied and sets base_ before the constructor
  // returns.
  QMetaObject::invokeMethod(
      &anchor_,
      [this, &routes] {
        server_ = new LocalHttpServer();
        for (const auto& [path, route] : routes) server_->setRoute(path, route);
        base_ = server_->base();
      },
      Qt::BlockingQueuedConnection);
}

ServerThread::~ServerThread() {
  QMetaObject::invokeMethod(
      &anchor_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

void ServerThread::setRoute(const QByteArray& path, const LocalHttpServer::Route& route) {
  QMetaObject::invokeMethod(
      &anchor_, [this, &path, &route] { server_->setRoute(path, route); },
      Qt::BlockingQueuedConnection);
}

qsizetype ServerThread::requests() {
  qsizetype count = 0;
  QMetaObject::invokeMethod(
      &anchor_, [this, &count] { count = server_->requests().size(); },
      Qt::BlockingQueuedConnection);
  return count;
}
