#include "tests/support/FakeKeyboard.h"

#include <algorithm>

std::optional<QString> FakeKeyboard::next() {
  if (layouts.isEmpty()) return std::nullopt;
  const QString name = layouts.at(std::min<qsizetype>(reads, layouts.size() - 1));
  ++reads;
  return name;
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
