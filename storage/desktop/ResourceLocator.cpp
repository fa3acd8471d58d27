/*
 * Locates the Resources folder: a test override first, else the first existing folder of three
 * candidates; resourcePath appends a name to it.
 */
#include "storage/desktop/ResourceLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ResourceLocator {
namespace {
QString overridden;
}

QString resourcesFolder() {
  if (!overridden.isEmpty()) return overridden;
  const QString appDir = QCoreApplication::applicationDirPath();
  const QStringList candidates{
      appDir + QStringLiteral("/Resources"),
      appDir + QStringLiteral("/../share/arabic-kalvo/Resources"),
      QStringLiteral(AK_BUILD_RESOURCES_DIR),
  };
  for (const QString& c : candidates) {
    // Canonical, so no '..' from the share candidate remains and symlinks are resolved.
    if (QFileInfo(c).isDir()) return QDir(c).canonicalPath();
  }
  return {};
}

QString resourcePath(const QString& name) {
  const QString folder = resourcesFolder();
  return folder.isEmpty() ? QString() : folder + u'/' + name;
}

void setResourcesFolder(const QString& folder) { overridden = folder; }

}  // namespace ResourceLocator
