#pragma once
// A dialog service for tests: each dialog takes the next queued answer (a path, or empty for
// Cancel) and records what it was asked.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "storage/desktop/DialogService.h"

struct RecordedDialog {
  bool save = false;
  QString title, startFolder, suggestedName, filter, defaultSuffix;
};

class ScriptedDialogService final : public Services::DialogService {
 public:
  QString openFile(const QString& title, const QString& startFolder,
                   const QString& filter) override;
  QString saveFile(const QString& title, const QString& startFolder, const QString& suggestedName,
                   const QString& filter, const QString& defaultSuffix) override;
  void queueAnswer(const QString& path) { answers_.append(path); }
  QList<RecordedDialog> asked;

 private:
  QStringList answers_;
};

// Installs a fresh scripted service for the lifetime of the object.
class ScopedScriptedDialogs {
 public:
  ScopedScriptedDialogs();
  ~ScopedScriptedDialogs();
  ScriptedDialogService* operator->() { return service_.get(); }

 private:
  std::shared_ptr<ScriptedDialogService> service_;
};
