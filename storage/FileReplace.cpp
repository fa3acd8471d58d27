#include "storage/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FileReplace {
namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool copy(const QString& source, const QString& target, bool ownerOnly) {
  if (source.isEmpty() || target.isEmpty()) return false;
  if (sameFile(source, target)) return true;
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(target);  // never falls back to writing the target in place
  if (!out.open(QIODevice::WriteOnly)) return false;
  // Set on the temporary sibling, so the target never shows a wider mode.
  if (ownerOnly) out.setPermissions(kOwnerOnly);
  QByteArray chunk;
  while (!(chunk = in.read(1 << 16)).isEmpty()) {
    if (out.write(chunk) != chunk.size()) {
      out.cancelWriting();
      break;
    }
  }
  if (in.error() != QFileDevice::NoError) out.cancelWriting();
  return out.commit();
}

}  // namespace

bool sameFile(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool replaceWithCopy(const QString& source, const QString& target) {
  return copy(source, target, !QFileInfo::exists(target));
}

bool privateCopy(const QString& source, const QString& target) {
  return copy(source, target, true);
}

bool isReadOnlyPlace(const QString& target) {
  const QFileInfo file(target);
  if (file.exists() && !file.isWritable()) return true;
  const QFileInfo folder(file.absolutePath());
  return folder.isDir() && !folder.isWritable();
}

}  // namespace FileReplace
