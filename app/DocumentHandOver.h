#pragma once
// Passes the documents of a second launch to the running instance. Linux has no open-document
// event, so the second launch sends its paths over a local socket in the user's runtime folder,
// which only the same user can reach; the receiver checks every path like any other hand-over.
//
// The socket is outside input all the same: a message is at most 256 KiB, a connection must
// deliver its whole message within a few seconds, and only a few connections are served at once,
// so idle connections cannot use up the program's file descriptors. At that cap a new connection
// takes the place of the one that has waited longest for its message: a sender writes its message
// at once, so connections held idle cannot keep a hand-over out. The receiver answers a message
// it took with one byte, so the sender knows that the documents arrived; a sender whose
// connection is refused or cut without that answer tries again for a few seconds.
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class DocumentHandOver : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 MaxMessageBytes = 256 * 1024;
  static constexpr int MaxConnections = 8;
  static constexpr int DefaultDeadlineMs = 5000;
  // How long a sender keeps trying while its connections are refused or cut unanswered.
  static constexpr int SendPatienceMs = 6000;

  // deadlineMs: how long a connection may take to deliver its message (tests shorten it).
  explicit DocumentHandOver(QObject* parent = nullptr, int deadlineMs = DefaultDeadlineMs);

  // The socket's path for a lock of the given name in the given folder.
  static QString socketPath(const QString& folder, const QString& name);

  // Starts receiving. Call only while holding the single-instance lock: a socket file left by a
  // crashed run is then known to be stale and is replaced.
  bool listen(const QString& path);

  // Sends the paths to the instance listening at path; true when it took them. No instance
  // listening there gives false at once.
  static bool send(const QString& path, const QStringList& documents,
                   int patienceMs = SendPatienceMs);

  // The connections being served now.
  int openConnections() const;

 signals:
  // From the event loop, never inside a signal of a connection, so its receiver may open windows.
  void documentsArrived(const QStringList& documents);

 private:
  void takeConnection();
  bool makeRoomFor(const class QLocalSocket* socket);
  void forgetEnded();
  void serve(QLocalSocket* socket);
  QLocalServer server_;
  int deadlineMs_;
  QList<QPointer<QLocalSocket>> served_;  // oldest first
};
