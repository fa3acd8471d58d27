#include "tests/support/TempFolder.h"

#include <QDir>

#include "storage/DatabaseGlobal.h"

ScopedTempFolder::ScopedTempFolder() : previous_(DatabaseGlobal::TempFolder) {
  DatabaseGlobal::TempFolder = dir_.path();
}

ScopedTempFolder::~ScopedTempFolder() { DatabaseGlobal::TempFolder = previous_; }

QStringList ScopedTempFolder::entries() const {
  return QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
}
