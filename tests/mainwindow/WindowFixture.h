#pragma once
// Live settings dictionaries and the document state as start-up leaves them, for one test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "core/DocumentState.h"
#include "core/Globals.h"
#include "storage/settings/JobGlobals.h"
#include "storage/settings/SettingsDict.h"

class SettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPreferences_ = JobGlobals::Preferences;
    savedLocal_ = JobGlobals::LocalSettings;
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::LocalSettings = makeSettingsDict();
    DocumentModule::ResetDocumentState();
    Globals::TargetMacOSMode = true;
    Globals::TargetWin_32Mode = false;
  }
  void TearDown() override {
    JobGlobals::Preferences = savedPreferences_;
    JobGlobals::LocalSettings = savedLocal_;
    DocumentModule::ResetDocumentState();
  }

  static SettingValue preference(const char* key) {
    return JobGlobals::Preferences->value(QString::fromLatin1(key));
  }

 private:
  SettingsDictPtr savedPreferences_, savedLocal_;
};

// A mouse event with the left button, as the pointer gives it (position in widget coordinates).
inline void sendMouse(QWidget* w, QEvent::Type type, QPoint at) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// Press at `from`, move by dx in steps of 5 pixels, release.
inline void dragBy(QWidget* w, QPoint from, int dx) {
  sendMouse(w, QEvent::MouseButtonPress, from);
  const int step = dx < 0 ? -5 : 5;
  for (int moved = step; (step > 0 ? moved <= dx : moved >= dx); moved += step)
    sendMouse(w, QEvent::MouseMove, from + QPoint(moved, 0));
  sendMouse(w, QEvent::MouseButtonRelease, from + QPoint(dx, 0));
}
