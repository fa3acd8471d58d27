#pragma once
// A shell service for tests: records every request and opens nothing.
#include <QString>
#include <QStringList>
#include <memory>

#include "storage/desktop/ShellService.h"

class RecordingShellService final : public Services::ShellService {
 public:
  void createColors() override { ++colourSetups; }
  void showResetWindow(bool storeEdition) override {
    resetWindows << (storeEdition ? QStringLiteral("store") : QStringLiteral("plain"));
  }
  void closeProgressNotice() override { ++noticeCloses; }
  void requestQuit(int exitCode) override { quitRequests << exitCode; }
  bool openWithDesktop(const QString& path) override {
    opened << path;
    return openSucceeds;
  }
  bool openSucceeds = true;  // false: the desktop has no application for the file

  int colourSetups = 0;
  int noticeCloses = 0;
  QStringList resetWindows;
  QList<int> quitRequests;
  QStringList opened;
};

// Installs a fresh recorder for the lifetime of the object.
class ScopedRecordingShell {
 public:
  ScopedRecordingShell() : service_(std::make_shared<RecordingShellService>()) {
    Services::setShellService(service_);
  }
  ~ScopedRecordingShell() { Services::setShellService(nullptr); }
  RecordingShellService* operator->() { return service_.get(); }

 private:
  std::shared_ptr<RecordingShellService> service_;
};
