#include "storage/database/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>

namespace FileReplace {
namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// What stopped a copy, from the system's error number of the failed step; a disk without room
// for the copy also tells it when the number was lost on the way.
FailureCause::Cause causeOf(int systemError, const QString& source, const QString& target) {
  const FailureCause::Cause cause = FailureCause::ofSystem(systemError);
  if (cause != FailureCause::Cause::None && cause != FailureCause::Cause::Other) return cause;
  const QStorageInfo disk(QFileInfo(target).absolutePath());
  if (disk.isValid() && disk.bytesAvailable() < QFileInfo(source).size())
    return FailureCause::Cause::NoRoom;
  return FailureCause::Cause::Other;
}

bool copy(const QString& source, const QString& target, bool ownerOnly,
          FailureCause::Cause* cause) {
  if (source.isEmpty() || target.isEmpty()) {
    if (cause) *cause = FailureCause::Cause::Missing;
    return false;
  }
  if (sameFile(source, target)) return true;
  const auto failed = [&](const QString& file) {
    const int systemError = errno;
    if (cause) *cause = causeOf(systemError, source, file);
    return false;
  };
  errno = 0;
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return failed(target);
  QSaveFile out(target);  // never falls back to writing the target in place
  if (!out.open(QIODevice::WriteOnly)) return failed(target);
  // Set on the temporary sibling, so the target never shows a wider mode.
  if (ownerOnly) out.setPermissions(kOwnerOnly);
  QByteArray chunk;
  int writeError = 0;
  while (!(chunk = in.read(1 << 16)).isEmpty()) {
    if (out.write(chunk) != chunk.size()) {
      writeError = errno;
      out.cancelWriting();
      break;
    }
  }
  if (in.error() != QFileDevice::NoError) {
    writeError = errno;
    out.cancelWriting();
  }
  errno = 0;
  if (out.commit()) return true;
  if (writeError != 0) errno = writeError;
  return failed(target);
}

}  // namespace

bool sameFile(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool replaceWithCopy(const QString& source, const QString& target, FailureCause::Cause* cause) {
  return copy(source, target, !QFileInfo::exists(target), cause);
}

bool privateCopy(const QString& source, const QString& target, FailureCause::Cause* cause) {
  return copy(source, target, true, cause);
}

bool isReadOnlyPlace(const QString& target) {
  const QFileInfo file(target);
  if (file.exists() && !file.isWritable()) return true;
  const QFileInfo folder(file.absolutePath());
  return folder.isDir() && !folder.isWritable();
}

}  // namespace FileReplace
