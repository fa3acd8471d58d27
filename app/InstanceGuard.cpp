#include "app/InstanceGuard.h"

#include <QDir>

InstanceGuard::InstanceGuard(const QString& folder, const QString& name)
    : path_(QDir(folder).filePath(name + QStringLiteral(".lock"))) {}

InstanceGuard::Outcome InstanceGuard::tryTake() {
  if (lock_ && lock_->isLocked()) return Outcome::Taken;
  if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return Outcome::Failed;
  lock_ = std::make_unique<QLockFile>(path_);
  // The lock lasts the whole run, so its age means nothing; only a dead owner makes it stale.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) return Outcome::Taken;
  return lock_->error() == QLockFile::LockFailedError ? Outcome::HeldByOther : Outcome::Failed;
}
