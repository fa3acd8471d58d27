#pragma once
// A settings opener for tests: counts the calls and opens nothing.
#include <memory>

#include "platform/SettingsOpener.h"

class RecordingSettingsOpener final : public Platform::SettingsOpener {
 public:
  bool openKeyboardSettings() override {
    ++opened;
    return answer;
  }
  int opened = 0;
  bool answer = true;
};

// Installs a fresh recording opener for the lifetime of the object.
class ScopedSettingsOpener {
 public:
  ScopedSettingsOpener() : opener_(std::make_shared<RecordingSettingsOpener>()) {
    Platform::setSettingsOpener(opener_);
  }
  ~ScopedSettingsOpener() { Platform::setSettingsOpener(nullptr); }
  RecordingSettingsOpener* operator->() { return opener_.get(); }

 private:
  std::shared_ptr<RecordingSettingsOpener> opener_;
};
