#include "app/ApplicationIcon.h"

#include <QDir>
#include <QFileInfo>

#include "storage/desktop/ResourceLocator.h"

QIcon applicationIcon() {
  QIcon icon;
  const QString theme = ResourceLocator::resourcePath(QStringLiteral("icons/hicolor"));
  if (theme.isEmpty()) return icon;
  const QString file = QStringLiteral("apps/%1.png").arg(QLatin1String(kApplicationIconName));
  // One folder per size: "16x16", "22x22", ...
  for (const QString& size : QDir(theme).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString path = QDir(theme).filePath(size + u'/' + file);
    if (QFileInfo(path).isFile()) icon.addFile(path);
  }
  return icon;
}
