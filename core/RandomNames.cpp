/*
 * Draws numbers from Qt's global generator and tries makeName's candidates until one names no
 * existing file.
 */
#include "core/RandomNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace RandomNames {

qint64 number(qint64 low, qint64 high) {
  // bounded excludes its upper end, hence high + 1.
  return QRandomGenerator::global()->bounded(low, high + 1);
}

QString freshPath(const QString& folder, const std::function<QString()>& makeName, int attempts) {
  if (folder.isEmpty()) return {};
  const QDir dir(folder);
  for (int i = 0; i < attempts; ++i) {
    const QString path = dir.filePath(makeName());
    if (!QFileInfo::exists(path)) return path;
  }
  return {};
}

}  // namespace RandomNames
