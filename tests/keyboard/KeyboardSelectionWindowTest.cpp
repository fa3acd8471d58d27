// The first-run layout choice: what "Save as Default" stores, what the close box leaves, and how
// the two choices switch the menu and the picture.
#include <QtTest/QtTest>

#include "controls/StoredPictures.h"
#include "keyboard/KeyboardChoice.h"
#include "keyboard/KeyboardSelectionWindow.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"
#include "tests/keyboard/KeyboardWindowsFixture.h"

namespace {

class KeyboardSelectionWindowTest : public KeyboardWindowsTest {
 protected:
  // A first start: the stored defaults loaded into the live preferences.
  void firstStart() {
    QFile::remove(preferencesFile());
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::LocalSettings = makeSettingsDict();
    JobGlobals::AdminSettings = makeSettingsDict();
    makePreferences();
    ASSERT_TRUE(DictionaryModule::LoadDictionaryFromLocalDB("GlobalPreferences"));
    ASSERT_TRUE(KeyboardChoice::FirstRunChoiceWanted());
  }
  // The stored defaults, as the next start reads them.
  const SettingsDict& nextStart() {
    JobGlobals::Preferences = makeSettingsDict();
    EXPECT_TRUE(DictionaryModule::LoadDictionaryFromLocalDB("GlobalPreferences"));
    return *JobGlobals::Preferences;
  }
  static KeyboardSelectionWindow& window() { return *KeyboardSelectionWindow::existing(); }
};

TEST_F(KeyboardSelectionWindowTest, SaveAsDefaultStoresTheChoiceAndEndsTheFirstRun) {
  struct Case {
    const char* name;
    bool systemLayouts;
    int menuRow;
    int32_t stored;
  } cases[] = {
      {"first choice, Mac Arabic", false, 0, 0},
      {"first choice, PC Arabic", false, 1, 1},
      {"second choice, menu on Mac Arabic", true, 0, 2},
      {"second choice, menu on PC Arabic", true, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    firstStart();
    modal_->queueStep([&](QDialog&) {
      window().InputMethodPopupMenu->setCurrentIndex(c.menuRow);
      if (c.systemLayouts) window().RadioButton2->click();
      QTest::mouseClick(window().PushButton1, Qt::LeftButton);
      EXPECT_FALSE(window().isVisible());
    });
    KeyboardSelectionWindow::ShowModal();
    EXPECT_EQ(KeyboardSelectionWindow::existing(), nullptr);

    const SettingsDict& live = *JobGlobals::Preferences;
    EXPECT_EQ(live.value("InputMethodPopupMenu"), SettingValue(c.stored));
    EXPECT_EQ(live.value("DefaultKeyboardPreferencesSaved"), SettingValue(true));
    const SettingsDict& stored = nextStart();
    // The stored form keeps numbers as Doubles.
    EXPECT_EQ(SettingConvert::toInt32(stored.value("InputMethodPopupMenu")), c.stored);
    EXPECT_EQ(stored.value("DefaultKeyboardPreferencesSaved"), SettingValue(true));
    EXPECT_EQ(SettingConvert::toInt32(stored.value("DisplayFontSizeField")), 32);
    EXPECT_FALSE(KeyboardChoice::FirstRunChoiceWanted());
  }
  EXPECT_EQ(modal_->shown, QStringList(4, "KeyboardSelectionWindow"));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(KeyboardSelectionWindowTest, TheCloseBoxStoresNothing) {
  firstStart();
  const QByteArray before = DatabaseFiles::bytes(preferencesFile());
  const SettingsDict liveBefore = *JobGlobals::Preferences;
  modal_->queueStep([&](QDialog&) {
    window().InputMethodPopupMenu->setCurrentIndex(1);
    window().RadioButton2->click();
    window().close();
  });
  KeyboardSelectionWindow::ShowModal();

  EXPECT_EQ(KeyboardSelectionWindow::existing(), nullptr);
  EXPECT_EQ(*JobGlobals::Preferences, liveBefore);
  EXPECT_EQ(DatabaseFiles::bytes(preferencesFile()), before);
  EXPECT_TRUE(KeyboardChoice::FirstRunChoiceWanted());
}

TEST_F(KeyboardSelectionWindowTest, TheChoicesSwitchTheMenuAndThePicture) {
  firstStart();
  ASSERT_TRUE(PictureTools::usable(keyboardmenuimagewitheng()));
  ASSERT_TRUE(PictureTools::usable(keyboardmenuimagewitharabic()));
  KeyboardSelectionWindow& w = *KeyboardSelectionWindow::instance();
  w.show();
  EXPECT_TRUE(w.RadioButton1->isChecked());
  EXPECT_EQ(w.InputMethodPopupMenu->currentText(), "Mac Arabic");
  EXPECT_TRUE(w.InputMethodPopupMenu->isEnabled());
  EXPECT_TRUE(w.ImageWell1->pixmap().isNull());

  w.InputMethodPopupMenu->setCurrentIndex(1);
  w.RadioButton2->click();
  EXPECT_FALSE(w.RadioButton1->isChecked());
  EXPECT_FALSE(w.InputMethodPopupMenu->isEnabled());
  EXPECT_TRUE(shows(w.ImageWell1, keyboardmenuimagewitharabic()));

  w.RadioButton1->click();
  EXPECT_FALSE(w.RadioButton2->isChecked());
  EXPECT_TRUE(w.InputMethodPopupMenu->isEnabled());
  EXPECT_EQ(w.InputMethodPopupMenu->currentText(), "PC Arabic");
  EXPECT_TRUE(shows(w.ImageWell1, keyboardmenuimagewitheng()));
}

TEST_F(KeyboardSelectionWindowTest, AFailedSaveSaysSoAndTheQuestionComesBack) {
  // The defaults table has no row to store into.
  ASSERT_TRUE(
      PreferenceModule::CreateLocalPreferences(PreferenceModule::LocalPreferencesTableList));
  modal_->queueStep([&](QDialog&) {
    window().InputMethodPopupMenu->setCurrentIndex(1);
    QTest::mouseClick(window().PushButton1, Qt::LeftButton);
  });
  KeyboardSelectionWindow::ShowModal();

  EXPECT_EQ(KeyboardSelectionWindow::existing(), nullptr);
  EXPECT_EQ(messages(), QStringList({"Your keyboard layout choice could not be saved."}));
  // The choice holds for this run only.
  EXPECT_EQ(JobGlobals::Preferences->value("InputMethodPopupMenu"), SettingValue(int32_t{1}));
  EXPECT_EQ(DatabaseFiles::rowCount(preferencesFile(), "GlobalPreferences"), 0);
}

}  // namespace
