#include "tests/support/TempFolder.h"

#include <QDir>

#include "storage/settings/DatabaseGlobal.h"

ScopedTempFolder::ScopedTempFolder() : previous_(DatabaseGlobal::TempFolder) {
  DatabaseGlobal::TempFolder = dir_.path();
}

ScopedTempFolder::~ScopedTempFolder() { DatabaseGlobal::TempFolder = previous_; }

QStringList ScopedTempFolder::entries() const {
  return QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

ScopedWorkingFolder::ScopedWorkingFolder() : previous_(QDir::currentPath()) {
  entered_ = QDir::setCurrent(dir_.path());
}

ScopedWorkingFolder::~ScopedWorkingFolder() { QDir::setCurrent(previous_); }
