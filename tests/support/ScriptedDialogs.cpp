#include "tests/support/ScriptedDialogs.h"

QString ScriptedDialogService::openFile(const QString& title, const QString& startFolder,
                                        const QString& filter) {
  asked.append({false, title, startFolder, {}, filter, {}});
  return answers_.isEmpty() ? QString() : answers_.takeFirst();
}

QString ScriptedDialogService::saveFile(const QString& title, const QString& startFolder,
                                        const QString& suggestedName, const QString& filter,
                                        const QString& defaultSuffix) {
  asked.append({true, title, startFolder, suggestedName, filter, defaultSuffix});
  return answers_.isEmpty() ? QString() : answers_.takeFirst();
}

ScopedScriptedDialogs::ScopedScriptedDialogs()
    : service_(std::make_shared<ScriptedDialogService>()) {
  Services::setDialogService(service_);
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() { Services::setDialogService(nullptr); }
