#include "update/UpdateEntry.h"

#include "core/Globals.h"
#include "update/ReleaseAddress.h"
#include "update/UpdateConfig.h"
#include "update/VersionUpdateWindow.h"

namespace UpdateEntry {

QString serverProblem() {
  const UpdateConfig& config = updateConfig();
  if (config.serverBase.trimmed().isEmpty()) {
    return QStringLiteral(
        "This copy of Arabic Kalvo has no update server set, so it can't check "
        "for a new version.");
  }
  if (!ReleaseAddress::versionFileAddress(config.serverBase, config.allowHttp).isValid()) {
    return QStringLiteral(
        "The update server's address is not a secure (https) address, so "
        "Arabic Kalvo doesn't check for a new version there.");
  }
  return {};
}

void checkAutomatically() {
  if (!serverProblem().isEmpty()) return;
  VersionUpdateWindow* window = VersionUpdateWindow::instance();
  window->AutoUpdate = true;
  window->Checkforupdate();
}

void checkOnRequest() {
  const QString problem = serverProblem();
  if (!problem.isEmpty()) {
    Globals::Messages(QStringLiteral("Can't check for updates"), problem);
    return;
  }
  if (VersionUpdateWindow* running = VersionUpdateWindow::existing()) {
    if (running->holdForDownload()) return;
  }
  VersionUpdateWindow* window = VersionUpdateWindow::instance();
  window->AutoUpdate = false;
  window->Checkforupdate();
}

void bringToFront() {
  VersionUpdateWindow* window = VersionUpdateWindow::existing();
  if (window && window->isVisible()) window->showAndRaise();
}

bool blocksQuit() {
  VersionUpdateWindow* window = VersionUpdateWindow::existing();
  return window && window->holdForDownload();
}

}  // namespace UpdateEntry
