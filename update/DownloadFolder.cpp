#include "update/DownloadFolder.h"

#include <QDir>
#include <QFileInfo>

namespace DownloadFolder {

namespace {
// The folder's real path where it exists, so a link or "home/." is seen as the home itself.
QString resolved(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}
}  // namespace

QString forReleases(const QString& desktop, const QString& home) {
  if (!desktop.isEmpty() && (home.isEmpty() || resolved(desktop) != resolved(home))) return desktop;
  return QDir(desktop.isEmpty() ? home : desktop).filePath(OwnFolderName);
}

}  // namespace DownloadFolder
