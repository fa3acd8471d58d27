#pragma once
// A scripting host for tests: records every script, placement and settings request in one log
// and answers scripts through a function the test sets (by default every script runs and gives
// "1"). Placed data goes on the real clipboard, as the Linux host puts it there.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/LinuxScriptHost.h"
#include "platform/ScriptHost.h"

class RecordingScriptHost final : public Platform::ScriptHost {
 public:
  bool runsScripts() const override { return scripting; }
  Platform::ScriptResult compileAndRun(const QString& source) override {
    log << QStringLiteral("script");
    scripts << source;
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    formatsAtRun << (held ? held->formats() : QStringList());
    return answer ? answer(source) : Platform::ScriptResult{true, QStringLiteral("1"), {}};
  }
  bool placePrivateData(const QString& type, const QByteArray& bytes) override {
    log << QStringLiteral("payload");
    placedType = type;
    placedBytes = bytes;
    return placeSucceeds && Platform::placeOnSystemClipboard(type, bytes);
  }
  bool openInputSourceSettings(const QString& settingsScript) override {
    log << QStringLiteral("settings");
    settingsScripts << settingsScript;
    return true;
  }

  std::function<Platform::ScriptResult(const QString& source)> answer;
  bool scripting = true;  // false: a system without a scripting host
  bool placeSucceeds = true;

  QStringList log;
  QStringList scripts;
  QList<QStringList> formatsAtRun;  // the clipboard's formats as each script started
  QString placedType;
  QByteArray placedBytes;
  QStringList settingsScripts;
};

// Installs a fresh recorder for the lifetime of the object.
class ScopedRecordingScriptHost {
 public:
  ScopedRecordingScriptHost() : host_(std::make_shared<RecordingScriptHost>()) {
    Platform::setScriptHost(host_);
  }
  ~ScopedRecordingScriptHost() { Platform::setScriptHost(nullptr); }
  RecordingScriptHost* operator->() { return host_.get(); }
  RecordingScriptHost& operator*() { return *host_; }

 private:
  std::shared_ptr<RecordingScriptHost> host_;
};
