#pragma once
// A left Shift key that the test holds down or lets go.
#include <memory>

#include "platform/LeftShiftKey.h"

class FakeLeftShift final : public Platform::LeftShiftKey {
 public:
  bool leftShiftDown() override { return down; }
  bool down = false;
};

// Installs a fresh fake left Shift key for the lifetime of the object.
class ScopedFakeLeftShift {
 public:
  ScopedFakeLeftShift() : key_(std::make_shared<FakeLeftShift>()) {
    Platform::setLeftShiftKey(key_);
  }
  ~ScopedFakeLeftShift() { Platform::setLeftShiftKey(nullptr); }
  FakeLeftShift* operator->() { return key_.get(); }

 private:
  std::shared_ptr<FakeLeftShift> key_;
};
