#pragma once
// Points the program's temporary folder at a fresh directory for one test.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ScopedTempFolder {
 public:
  ScopedTempFolder();
  ~ScopedTempFolder();
  QString path() const { return dir_.path(); }
  QStringList entries() const;  // names of the files now in the folder

 private:
  QTemporaryDir dir_;
  QString previous_;
};
