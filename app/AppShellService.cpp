#include "app/AppShellService.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "app/App.h"

void AppShellService::requestQuit(int exitCode) {
  if (!registeredApp()) {
    DesktopShellService::requestQuit(exitCode);
    return;
  }
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        if (ArabicKalvoApp* app = registeredApp()) app->requestQuit();
      },
      Qt::QueuedConnection);
}
