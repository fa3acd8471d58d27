#pragma once
// Doubles for the keyboard as the desktop reports it, and for the keyboard-layout warning.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "engine/typing/KeyboardLayoutWarning.h"
#include "platform/SystemKeyboard.h"

// Answers the layout reads from a script: each read takes the next name, and the last one
// repeats. An empty script means the layout cannot be read.
class FakeKeyboard final : public Platform::KeyboardLayoutSource, public Platform::KeyboardState {
 public:
  std::optional<QString> currentLayoutName() override { return next(); }
  std::optional<QString> currentLayoutIdentifier() override { return next(); }
  bool capsLockOn() override { return capsLock; }

  QStringList layouts{QStringLiteral("U.S.")};
  bool capsLock = false;
  int reads = 0;

 private:
  std::optional<QString> next();
};

// Installs a fresh fake keyboard for the lifetime of the object.
class ScopedFakeKeyboard {
 public:
  ScopedFakeKeyboard();
  ~ScopedFakeKeyboard();
  FakeKeyboard* operator->() { return keyboard_.get(); }

 private:
  std::shared_ptr<FakeKeyboard> keyboard_;
};

class RecordingLayoutWarning final : public Services::KeyboardLayoutWarning {
 public:
  void showKeyboardPrefsWindow() override { ++shown; }
  int shown = 0;
};

class ScopedLayoutWarning {
 public:
  ScopedLayoutWarning();
  ~ScopedLayoutWarning();
  RecordingLayoutWarning* operator->() { return warning_.get(); }

 private:
  std::shared_ptr<RecordingLayoutWarning> warning_;
};
