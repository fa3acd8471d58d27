#include "tests/support/FakeKeyboard.h"

#include <algorithm>

std::optional<QString> FakeKeyboard::next() {
  const qsizetype read = reads++;
  if (layouts.isEmpty()) return std::nullopt;
  return layouts.at(std::min<qsizetype>(read, layouts.size() - 1));
}

ScopedFakeKeyboard::ScopedFakeKeyboard() : keyboard_(std::make_shared<FakeKeyboard>()) {
  Platform::setKeyboardLayoutSource(keyboard_);
  Platform::setKeyboardState(keyboard_);
}

ScopedFakeKeyboard::~ScopedFakeKeyboard() {
  Platform::setKeyboardLayoutSource(nullptr);
  Platform::setKeyboardState(nullptr);
}

ScopedLayoutWarning::ScopedLayoutWarning() : warning_(std::make_shared<RecordingLayoutWarning>()) {
  Services::setKeyboardLayoutWarning(warning_);
}

ScopedLayoutWarning::~ScopedLayoutWarning() { Services::setKeyboardLayoutWarning(nullptr); }
