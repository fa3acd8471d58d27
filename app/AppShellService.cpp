#include "app/AppShellService.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "app/App.h"
#include "app/ArabicKalvoResetWindow.h"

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

void AppShellService::showResetWindow(bool storeEdition) { ResetWindows::showModal(storeEdition); }
