#include "app/HandOverQueue.h"

#include <QApplication>
#include <QThread>

HandOverQueue::HandOverQueue(std::function<void(const QStringList&)> open,
                             std::function<bool()> ready, QObject* parent)
    : QObject(parent), open_(std::move(open)), ready_(std::move(ready)) {
  retry_.setSingleShot(true);
  retry_.setInterval(RetryMs);
  connect(&retry_, &QTimer::timeout, this, &HandOverQueue::openSoon);
}

void HandOverQueue::add(const QStringList& documents) {
  if (documents.isEmpty()) return;
  pending_.append(documents);
  openSoon();
}

// Hand-overs come in signals of sockets and timers, which the open's questions and dialogs must
// not run inside: the opening starts from the event loop, once however many ask for it.
void HandOverQueue::openSoon() {
  if (openScheduled_) return;
  openScheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        openScheduled_ = false;
        openWaiting();
      },
      Qt::QueuedConnection);
}

void HandOverQueue::takeIdleLoopFromHere() {
  idleLoopLevel_ = QThread::currentThread()->loopLevel();
}

bool HandOverQueue::insideModalRun() const {
  return QApplication::activeModalWidget() ||
         QThread::currentThread()->loopLevel() > idleLoopLevel_;
}

void HandOverQueue::openWaiting() {
  // Until start-up has finished, start-up itself opens what waits.
  if (pending_.isEmpty() || !ready_()) return;
  if (opening_ || insideModalRun()) {
    retry_.start();
    return;
  }
  {
    // A hand-over that comes while one is opened (during its save question) waits its turn.
    struct Opening {
      bool& flag;
      explicit Opening(bool& f) : flag(f) { flag = true; }
      ~Opening() { flag = false; }
    } opening(opening_);
    while (!pending_.isEmpty() && !insideModalRun()) open_(pending_.takeFirst());
  }
  if (!pending_.isEmpty()) retry_.start();
}
