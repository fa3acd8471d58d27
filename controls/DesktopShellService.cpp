#include "controls/DesktopShellService.h"

#include <QDesktopServices>
#include <QUrl>

#include "controls/ColorModule.h"
#include "platform/DesktopApplications.h"

void DesktopShellService::createColors() { ColorModule::CreateColors(); }

bool DesktopShellService::openWithDesktop(const QString& path) {
  // The desktop's opener reports success once it has started, also when nothing handles the file.
  if (!Platform::hasApplicationForFile(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
