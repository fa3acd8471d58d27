#include "platform/LeftShiftKey.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

namespace Platform {

X11LeftShiftTracker::X11LeftShiftTracker() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

X11LeftShiftTracker::~X11LeftShiftTracker() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool X11LeftShiftTracker::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->nativeVirtualKey() == kLeftShiftSymbol && !key->isAutoRepeat())
        down_ = event->type() == QEvent::KeyPress;
      break;
    }
    case QEvent::ApplicationDeactivate:
      // The release would go to another program.
      down_ = false;
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

bool ModifierShiftKey::leftShiftDown() {
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

namespace {
std::shared_ptr<LeftShiftKey>& installed() {
  static std::shared_ptr<LeftShiftKey> key;
  return key;
}
}  // namespace

LeftShiftKey& leftShiftKey() {
  std::shared_ptr<LeftShiftKey>& key = installed();
  if (!key) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
      key = std::make_shared<X11LeftShiftTracker>();
    else
      key = std::make_shared<ModifierShiftKey>();
  }
  return *key;
}

void setLeftShiftKey(std::shared_ptr<LeftShiftKey> key) { installed() = std::move(key); }

}  // namespace Platform
