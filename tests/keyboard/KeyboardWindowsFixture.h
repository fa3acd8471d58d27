#pragma once
// The keyboard windows' tests: a real preferences file, fresh dictionaries, recorded messages, a
// recording settings opener and modal windows run by script. No window outlives its test.
#include <QDialog>
#include <QImage>
#include <QLabel>

#include "controls/PictureTools.h"
#include "tests/storage/DatabaseFixture.h"
#include "tests/support/RecordingSettingsOpener.h"
#include "tests/support/ScriptedModalWindows.h"

class KeyboardWindowsTest : public DatabaseFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  void setWindowsMode(bool windows);
  // Whether the picture well shows exactly this picture.
  static bool shows(const QLabel* well, const Picture& picture);

  ScopedSettingsOpener opener_;
  ScopedModalWindows modal_;
};
