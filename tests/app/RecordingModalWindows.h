#pragma once
// A modal-show double: records the class of every dialog shown modally and returns at once, after
// running the test's hook on the dialog (to look at it, click in it or close it).
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

#include "controls/ModalWindowService.h"

class RecordingModalWindows final : public Services::ModalWindowService {
 public:
  void runModal(QDialog& dialog) override {
    shown << QString::fromLatin1(dialog.metaObject()->className());
    if (onRun) onRun(dialog);
  }
  QStringList shown;
  std::function<int(QDialog&)> onRun;
};

class ScopedRecordingModalWindows {
 public:
  ScopedRecordingModalWindows() : service_(std::make_shared<RecordingModalWindows>()) {
    Services::setModalWindowService(service_);
  }
  ~ScopedRecordingModalWindows() { Services::setModalWindowService(nullptr); }
  RecordingModalWindows* operator->() { return service_.get(); }

 private:
  std::shared_ptr<RecordingModalWindows> service_;
};
