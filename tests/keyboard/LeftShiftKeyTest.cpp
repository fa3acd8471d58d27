#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/LeftShiftKey.h"

namespace {

void sendShift(QWidget& target, QEvent::Type type, quint32 symbol, bool autoRepeat = false) {
  QKeyEvent event(type, Qt::Key_Shift, Qt::ShiftModifier, 0, symbol, 0, QString(), autoRepeat);
  QCoreApplication::sendEvent(&target, &event);
}

TEST(LeftShiftKeyTest, TheTrackerFollowsOnlyTheLeftShiftSymbol) {
  Platform::X11LeftShiftTracker tracker;
  QWidget target;
  constexpr quint32 kRightShift = 0xFFE2;
  sendShift(target, QEvent::KeyPress, kRightShift);
  EXPECT_FALSE(tracker.leftShiftDown());
  sendShift(target, QEvent::KeyPress, Platform::X11LeftShiftTracker::kLeftShiftSymbol);
  EXPECT_TRUE(tracker.leftShiftDown());
  sendShift(target, QEvent::KeyRelease, kRightShift);
  EXPECT_TRUE(tracker.leftShiftDown());
  sendShift(target, QEvent::KeyRelease, Platform::X11LeftShiftTracker::kLeftShiftSymbol);
  EXPECT_FALSE(tracker.leftShiftDown());

  // Held down, then the program loses the keyboard: the release goes elsewhere.
  sendShift(target, QEvent::KeyPress, Platform::X11LeftShiftTracker::kLeftShiftSymbol);
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivate);
  EXPECT_FALSE(tracker.leftShiftDown());
}

}  // namespace
