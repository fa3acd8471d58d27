// The keyboard layout warning: its settings button, the only way out ("Done"), and the layout
// check that shows it.
#include <QtTest/QtTest>

#include "controls/StoredPictures.h"
#include "core/DocumentState.h"
#include "engine/tables/EngineTables.h"
#include "engine/typing/KeyboardLayoutWarning.h"
#include "engine/typing/KeyboardMapping.h"
#include "keyboard/KeyboardPrefsWindow.h"
#include "keyboard/KeyboardWindows.h"
#include "storage/preferences/EnginePreferences.h"
#include "storage/settings/JobGlobals.h"
#include "tests/keyboard/KeyboardWindowsFixture.h"
#include "tests/support/FakeKeyboard.h"

namespace {

using KeyboardPrefsWindowTest = KeyboardWindowsTest;

TEST_F(KeyboardPrefsWindowTest, TheButtonOpensTheSettingsEachTimeAndOnlyDoneCloses) {
  struct Case {
    const char* name;
    bool byReturnKey;
  } cases[] = {{"Done clicked", false}, {"Return pressed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opener_->opened = 0;
    KeyboardPrefsWindow* w = KeyboardPrefsWindow::instance();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (int click = 1; click <= 3; ++click) {
      QTest::mouseClick(w->BevelButton1, Qt::LeftButton);
      EXPECT_EQ(opener_->opened, click);
      EXPECT_TRUE(w->isVisible());
    }
    // Neither Escape nor the window manager's close ends the warning.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());

    if (c.byReturnKey)
      QTest::keyClick(w, Qt::Key_Return);
    else
      QTest::mouseClick(w->PushButton1, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    deleteClosedWindows();
    EXPECT_EQ(KeyboardPrefsWindow::existing(), nullptr);
    EXPECT_EQ(opener_->opened, 3);
  }
}

TEST_F(KeyboardPrefsWindowTest, TheWarningShowsTheUsLayoutPicture) {
  ASSERT_TRUE(PictureTools::usable(keyboardmenuimagewitheng()));
  EXPECT_TRUE(shows(KeyboardPrefsWindow::instance()->ImageWell1, keyboardmenuimagewitheng()));
  EXPECT_EQ(KeyboardPrefsWindow::instance()->Label2->text().section('\n', 1),
            "Using  Languages & Text Preference");
}

TEST_F(KeyboardPrefsWindowTest, AWrongLayoutShowsTheWarningAtEveryCheckUntilItIsRight) {
  KeyboardWindows::InstallLayoutWarning();
  ScopedFakeKeyboard keyboard;
  keyboard->layouts = {"ara"};
  JobGlobals::Preferences->set("InputMethodPopupMenu", SettingValue(int32_t{0}));
  DocumentModule::ArabicInputEnabled = true;
  auto clickDone = [](QDialog&) {
    QTest::mouseClick(KeyboardPrefsWindow::existing()->PushButton1, Qt::LeftButton);
  };

  modal_->queueStep([&](QDialog& shown) {
    QTest::mouseClick(KeyboardPrefsWindow::existing()->BevelButton1, Qt::LeftButton);
    // The layout changes while the warning is open: it stays open all the same.
    keyboard->layouts = {"U.S."};
    EXPECT_TRUE(shown.isVisible());
    keyboard->layouts = {"ara"};
    clickDone(shown);
  });
  EXPECT_FALSE(
      KeyCodeSystemModule::CheckForCurrentKeyboardLayout(EnginePreferences::inputMethod()));
  modal_->queueStep(clickDone);
  EXPECT_FALSE(
      KeyCodeSystemModule::CheckForCurrentKeyboardLayout(EnginePreferences::inputMethod()));
  EXPECT_FALSE(KeyCodeSystemModule::Tables().KeyboardLayoutisOK);
  EXPECT_EQ(modal_->shown, QStringList(2, "KeyboardPrefsWindow"));
  EXPECT_EQ(opener_->opened, 1);

  keyboard->layouts = {"U.S."};
  EXPECT_TRUE(KeyCodeSystemModule::CheckForCurrentKeyboardLayout(EnginePreferences::inputMethod()));
  EXPECT_EQ(modal_->shown.size(), 2);
  Services::setKeyboardLayoutWarning(nullptr);
}

}  // namespace
