#include "controls/DesktopShellService.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopShellService::openWithDesktop(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
