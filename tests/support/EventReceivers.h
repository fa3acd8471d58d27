#pragma once
// Who receives the event being delivered: the object whose event a handler runs in. A handler
// that may open a window must not run inside an event of a connection or a reply, which its
// window's event loop could free.
#include <QCoreApplication>
#include <QIODevice>
#include <QObject>
#include <QPointer>

class EventReceivers final : public QObject {
 public:
  EventReceivers() { QCoreApplication::instance()->installEventFilter(this); }
  bool eventFilter(QObject* receiver, QEvent*) override {
    latest = receiver;
    return false;
  }
  // Whether that is a device (a socket, a reply) or a part of one (its socket notifiers).
  bool latestIsPartOfADevice() const {
    for (const QObject* o = latest; o; o = o->parent())
      if (qobject_cast<const QIODevice*>(o)) return true;
    return false;
  }
  QString latestClass() const {
    return latest ? QString::fromLatin1(latest->metaObject()->className()) : QString();
  }
  QPointer<QObject> latest;
};
