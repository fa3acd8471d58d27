#pragma once
// Passes the documents of a second launch to the running instance. Linux has no open-document
// event, so the second launch sends its paths over a local socket in the user's runtime folder,
// which only the same user can reach; the receiver checks every path like any other hand-over.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

class DocumentHandOver : public QObject {
  Q_OBJECT
 public:
  explicit DocumentHandOver(QObject* parent = nullptr);

  // The socket's path for a lock of the given name in the given folder.
  static QString socketPath(const QString& folder, const QString& name);

  // Starts receiving. Call only while holding the single-instance lock: a socket file left by a
  // crashed run is then known to be stale and is replaced.
  bool listen(const QString& path);

  // Sends the paths to the instance listening at path; true when it took them.
  static bool send(const QString& path, const QStringList& documents);

 signals:
  void documentsArrived(const QStringList& documents);

 private:
  void takeConnection();
  QLocalServer server_;
};
