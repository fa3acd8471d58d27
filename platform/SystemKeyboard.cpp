#include "platform/SystemKeyboard.h"

#include <QGuiApplication>

#include "platform/X11Keyboard.h"

namespace Platform {
namespace {

class UnknownKeyboard final : public KeyboardLayoutSource, public KeyboardState {
 public:
  std::optional<QString> currentLayoutName() override { return std::nullopt; }
  std::optional<QString> currentLayoutIdentifier() override { return std::nullopt; }
  bool capsLockOn() override { return false; }
};

std::shared_ptr<KeyboardLayoutSource> installedLayout;
std::shared_ptr<KeyboardState> installedState;

// One system keyboard answers both questions, so that the X11 layer keeps one connection.
struct SystemKeyboard {
  KeyboardLayoutSource* layout;
  KeyboardState* state;
};

SystemKeyboard& systemKeyboard() {
  static UnknownKeyboard unknown;
  static std::unique_ptr<X11Keyboard> x11;
  static SystemKeyboard chosen = [] {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      x11 = std::make_unique<X11Keyboard>();
      if (x11->isConnected()) return SystemKeyboard{x11.get(), x11.get()};
      x11.reset();
    }
    return SystemKeyboard{&unknown, &unknown};
  }();
  return chosen;
}

}  // namespace

KeyboardLayoutSource& keyboardLayout() {
  return installedLayout ? *installedLayout : *systemKeyboard().layout;
}

void setKeyboardLayoutSource(std::shared_ptr<KeyboardLayoutSource> source) {
  installedLayout = std::move(source);
}

KeyboardState& keyboardState() {
  return installedState ? *installedState : *systemKeyboard().state;
}

void setKeyboardState(std::shared_ptr<KeyboardState> state) { installedState = std::move(state); }

namespace {
bool isPlainUs(const QString& layout, const QString& variant) {
  return layout.trimmed().compare(QLatin1String("us"), Qt::CaseInsensitive) == 0 &&
         variant.trimmed().isEmpty();
}
QString xkbForm(const QString& layout, const QString& variant) {
  const QString base = layout.trimmed();
  const QString var = variant.trimmed();
  return var.isEmpty() ? base : base + '(' + var + ')';
}
}  // namespace

QString macLayoutName(const QString& layout, const QString& variant) {
  return isPlainUs(layout, variant) ? QStringLiteral("U.S.") : xkbForm(layout, variant);
}

QString windowsLayoutIdentifier(const QString& layout, const QString& variant) {
  return isPlainUs(layout, variant) ? QStringLiteral("00000409") : xkbForm(layout, variant);
}

}  // namespace Platform
