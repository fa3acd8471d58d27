#pragma once
// Documents handed over by the desktop wait here until the program is free to open them: start-up
// has finished, no modal window is open and no nested event loop runs (a question, a menu, a
// wait), and no earlier hand-over is being opened. A document opened inside a modal run would
// stack its save question on the open one, which would then act on the new document. The
// hand-overs then open in the order they came, each through the program's normal open path.
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class HandOverQueue : public QObject {
  Q_OBJECT
 public:
  // open: opens the documents of one hand-over; ready: whether start-up has finished.
  HandOverQueue(std::function<void(const QStringList&)> open, std::function<bool()> ready,
                QObject* parent = nullptr);

  // How often a blocked queue looks again, in milliseconds.
  static constexpr int RetryMs = 100;

  // Adds the documents of one hand-over; they open from the event loop, never inside the caller.
  void add(const QStringList& documents);
  // Opens the waiting hand-overs now if the program is free; otherwise looks again later. Only
  // for callers that run from the event loop themselves.
  void openWaiting();
  // The event loop at the current depth is the program's idle one (start-up runs in it); a deeper
  // loop is a modal run.
  void takeIdleLoopFromHere();

  qsizetype waiting() const { return pending_.size(); }

 private:
  bool insideModalRun() const;
  void openSoon();

  std::function<void(const QStringList&)> open_;
  std::function<bool()> ready_;
  QList<QStringList> pending_;
  QTimer retry_;
  int idleLoopLevel_ = 0;
  bool opening_ = false;
  bool openScheduled_ = false;
};
