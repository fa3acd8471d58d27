#pragma once
// The single-instance lock: a lock file beside the temporary folder it guards, taken without
// waiting. The lock of a run that crashed is recognised by its dead process and taken over.
#include <QLockFile>
#include <QString>
#include <memory>

class InstanceGuard {
 public:
  enum class Outcome { Taken, HeldByOther, Failed };

  // folder: where the lock file goes (made when missing); name: the lock's name
  // ("Arabic Kalvo 5.2"). Failed means the folder or the lock file cannot be made.
  InstanceGuard(const QString& folder, const QString& name);

  Outcome tryTake();
  QString lockPath() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};
