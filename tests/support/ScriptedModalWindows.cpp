#include "tests/support/ScriptedModalWindows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

void ScriptedModalWindows::runModal(QDialog& window) {
  shown << window.objectName();
  QPointer<QDialog> guard(&window);
  window.show();
  if (!steps_.isEmpty()) steps_.takeFirst()(window);
  if (guard && guard->isVisible()) {
    guard->hide();
    guard->deleteLater();
  }
  deleteClosedWindows();
}

ScopedModalWindows::ScopedModalWindows() : service_(std::make_shared<ScriptedModalWindows>()) {
  Services::setModalWindowService(service_);
}

ScopedModalWindows::~ScopedModalWindows() { Services::setModalWindowService(nullptr); }

void deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
