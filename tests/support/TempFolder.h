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

// Makes a fresh directory the working one for one test, as a program started elsewhere has it,
// and puts the previous one back.
class ScopedWorkingFolder {
 public:
  ScopedWorkingFolder();
  ~ScopedWorkingFolder();
  QString path() const { return dir_.path(); }
  bool entered() const { return entered_; }

 private:
  QTemporaryDir dir_;
  QString previous_;
  bool entered_ = false;
};
