// The two Windows-mode keyboard notices: never in Mac mode; in Windows mode silenced by "OK"
// (install notice) or by the ticked box (keyboard-assistant notice), whichever way it then closes.
#include <QtTest/QtTest>

#include "controls/StoredPictures.h"
#include "keyboard/KeyboardAssistantErrorPCwindow.h"
#include "keyboard/KeyboardInstallforPCwindow.h"
#include "keyboard/KeyboardNotices.h"
#include "storage/settings/JobGlobals.h"
#include "tests/keyboard/KeyboardWindowsFixture.h"

namespace {

using KeyboardNoticesTest = KeyboardWindowsTest;

enum class Way { Ok, ControlPanel, CloseBox };

const char* nameOf(Way way) {
  switch (way) {
    case Way::Ok: return "OK";
    case Way::ControlPanel: return "control-panel button";
    case Way::CloseBox: return "close box";
  }
  return "";
}

template <class Notice>
void closeBy(Way way) {
  Notice& notice = *Notice::existing();
  if (way == Way::Ok) QTest::mouseClick(notice.PushButton1, Qt::LeftButton);
  if (way == Way::ControlPanel) QTest::mouseClick(notice.BevelButton1, Qt::LeftButton);
  if (way == Way::CloseBox) notice.close();
  EXPECT_FALSE(notice.isVisible());
}

TEST_F(KeyboardNoticesTest, InMacModeNeitherNoticeOpens) {
  EXPECT_FALSE(KeyboardNotices::InstallNoticeWanted());
  EXPECT_FALSE(KeyboardNotices::AssistantNoticeWanted());
  KeyboardInstallforPCwindow::ShowIfWanted();
  KeyboardAssistantErrorPCwindow::ShowIfWanted();
  EXPECT_TRUE(modal_->shown.isEmpty());
  EXPECT_EQ(JobGlobals::LocalSettings->count(), 0);
}

TEST_F(KeyboardNoticesTest, TheTickedBoxSilencesTheAssistantNoticeHoweverItCloses) {
  setWindowsMode(true);
  struct Case {
    Way way;
    bool untickAgain;
    bool silenced;
  } cases[] = {
      {Way::Ok, false, true},
      {Way::ControlPanel, false, true},
      {Way::CloseBox, false, true},
      {Way::Ok, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.way)) + (c.untickAgain ? ", unticked again" : ""));
    JobGlobals::LocalSettings = makeSettingsDict();
    modal_->shown.clear();
    opener_->opened = 0;
    modal_->queueStep([&](QDialog&) {
      LocalSettingsCheckBoxClass* box =
          KeyboardAssistantErrorPCwindow::existing()->WindowsKeyboardAssistantCheck;
      EXPECT_FALSE(box->isChecked());
      box->click();
      if (c.untickAgain) box->click();
      closeBy<KeyboardAssistantErrorPCwindow>(c.way);
    });
    KeyboardAssistantErrorPCwindow::ShowIfWanted();
    EXPECT_EQ(KeyboardAssistantErrorPCwindow::existing(), nullptr);
    EXPECT_EQ(opener_->opened, c.way == Way::ControlPanel ? 1 : 0);
    EXPECT_EQ(JobGlobals::LocalSettings->value("WindowsKeyboardAssistantCheck"),
              SettingValue(!c.untickAgain));

    // The next click of the keyboard button.
    KeyboardAssistantErrorPCwindow::ShowIfWanted();
    EXPECT_EQ(modal_->shown.size(), c.silenced ? 1 : 2);
  }
}

TEST_F(KeyboardNoticesTest, OnlyOkSilencesTheInstallNotice) {
  setWindowsMode(true);
  ASSERT_TRUE(PictureTools::usable(keyboardmenuimagewitharabicPC()));
  for (Way way : {Way::Ok, Way::ControlPanel, Way::CloseBox}) {
    SCOPED_TRACE(nameOf(way));
    JobGlobals::LocalSettings = makeSettingsDict();
    modal_->shown.clear();
    opener_->opened = 0;
    modal_->queueStep([&](QDialog&) {
      EXPECT_TRUE(shows(KeyboardInstallforPCwindow::existing()->ImageWell1,
                        keyboardmenuimagewitharabicPC()));
      closeBy<KeyboardInstallforPCwindow>(way);
    });
    KeyboardInstallforPCwindow::ShowIfWanted();
    EXPECT_EQ(KeyboardInstallforPCwindow::existing(), nullptr);
    EXPECT_EQ(opener_->opened, way == Way::ControlPanel ? 1 : 0);
    const bool silenced = way == Way::Ok;
    EXPECT_EQ(JobGlobals::LocalSettings->hasKey("KeyboardInstallforPCwindow"), silenced);
    EXPECT_EQ(KeyboardNotices::InstallNoticeWanted(), !silenced);

    // The next start.
    KeyboardInstallforPCwindow::ShowIfWanted();
    EXPECT_EQ(modal_->shown.size(), silenced ? 1 : 2);
  }
}

}  // namespace
