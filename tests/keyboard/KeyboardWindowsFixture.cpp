#include "tests/keyboard/KeyboardWindowsFixture.h"

#include <QApplication>

#include "core/DocumentState.h"
#include "core/Globals.h"

void KeyboardWindowsTest::SetUp() {
  DatabaseFixture::SetUp();
  setWindowsMode(false);
}

void KeyboardWindowsTest::TearDown() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<QDialog*>(window)) delete window;
  }
  DocumentModule::ResetDocumentState();
  DatabaseFixture::TearDown();
}

void KeyboardWindowsTest::setWindowsMode(bool windows) {
  Globals::TargetMacOSMode = !windows;
  Globals::TargetWin_32Mode = windows;
}

bool KeyboardWindowsTest::shows(const QLabel* well, const Picture& picture) {
  if (!PictureTools::usable(picture)) return false;
  const QImage shown = well->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  return shown == picture->convertToFormat(QImage::Format_ARGB32);
}
