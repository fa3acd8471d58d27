/*
 * Gives ShellService its default behaviour and its slot. The defaults log instead of showing a
 * window or opening a file, and quit by queueing QCoreApplication::exit on the application object.
 */
#include "storage/desktop/ShellService.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QtGlobal>

#include "core/ServiceSlot.h"

namespace Services {

void ShellService::showResetWindow(bool) { qInfo("Reset dialog: no window installed"); }

void ShellService::requestQuit(int exitCode) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object there is no event loop to quit, so the request is dropped.
  if (!app) return;
  // Queued, so a request made during start-up takes effect once the event loop runs.
  QMetaObject::invokeMethod(
      app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

bool ShellService::openWithDesktop(const QString& path) {
  qInfo("Open with the desktop: no opener installed for %s", qUtf8Printable(path));
  return false;
}

namespace {
using Installed = ServiceSlot<ShellService, ShellService>;
}  // namespace

ShellService& shell() { return Installed::get(); }

void setShellService(std::shared_ptr<ShellService> service) { Installed::set(std::move(service)); }

}  // namespace Services
