// The two Windows-mode keyboard notices: never in Mac mode; in Windows mode silenced by "OK"
// (install notice) or by the ticked box (keyboard-assistant notice), whichever way it then closes.
#include <QApplication>
#include <QPointer>
#include <QtTest/QtTest>

#include "controls/StoredPictures.h"
#include "keyboard/KeyboardAssistantErrorPCwindow.h"
#include "keyboard/KeyboardInstallforPCwindow.h"
#include "keyboard/KeyboardNotices.h"
#include "storage/settings/JobGlobals.h"
#include "tests/keyboard/KeyboardWindowsFixture.h"
#include "tests/support/WindowKeys.h"

namespace {

using KeyboardNoticesTest = KeyboardWindowsTest;

// Return and the keypad's Enter press OK, the default button; Escape closes as the close box
// does (neither notice has a cancel button); Space presses OK, which has the focus.
enum class Way { Ok, ControlPanel, CloseBox, ReturnKey, EnterKey, EscapeKey, SpaceKey };

const char* nameOf(Way way) {
  switch (way) {
    case Way::Ok: return "OK";
    case Way::ControlPanel: return "control-panel button";
    case Way::CloseBox: return "close box";
    case Way::ReturnKey: return "Return";
    case Way::EnterKey: return "Enter";
    case Way::EscapeKey: return "Escape";
    case Way::SpaceKey: return "Space";
  }
  return "";
}

bool pressesOk(Way way) {
  return way == Way::Ok || way == Way::ReturnKey || way == Way::EnterKey || way == Way::SpaceKey;
}

template <class Notice>
void closeBy(Way way) {
  Notice& notice = *Notice::existing();
  QPointer<Notice> open(&notice);
  QSignalSpy ok(notice.PushButton1, &QPushButton::clicked);
  if (way == Way::Ok) QTest::mouseClick(notice.PushButton1, Qt::LeftButton);
  if (way == Way::ControlPanel) QTest::mouseClick(notice.BevelButton1, Qt::LeftButton);
  if (way == Way::CloseBox) notice.close();
  if (way == Way::ReturnKey) typeKey(&notice, Qt::Key_Return);
  if (way == Way::EnterKey) typeKey(&notice, Qt::Key_Enter, Qt::KeypadModifier);
  if (way == Way::EscapeKey) typeKey(&notice, Qt::Key_Escape);
  if (way == Way::SpaceKey) typeKey(&notice, Qt::Key_Space);
  EXPECT_EQ(ok.count(), pressesOk(way) ? 1 : 0);
  ASSERT_TRUE(open);
  EXPECT_FALSE(notice.isVisible());
}

// The notice as the user meets it, active with the focus on OK.
template <class Notice>
void expectFocusOnOk() {
  Notice& notice = *Notice::existing();
  ASSERT_TRUE(showActive(&notice));
  EXPECT_EQ(QApplication::focusWidget(), notice.PushButton1);
  EXPECT_TRUE(notice.PushButton1->isDefault());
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
      {Way::Ok, false, true},        {Way::ControlPanel, false, true},
      {Way::CloseBox, false, true},  {Way::ReturnKey, false, true},
      {Way::EnterKey, false, true},  {Way::EscapeKey, false, true},
      {Way::Ok, true, false},        {Way::ReturnKey, true, false},
      {Way::EscapeKey, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.way)) + (c.untickAgain ? ", unticked again" : ""));
    JobGlobals::LocalSettings = makeSettingsDict();
    modal_->shown.clear();
    opener_->opened = 0;
    modal_->queueStep([&](QDialog&) {
      expectFocusOnOk<KeyboardAssistantErrorPCwindow>();
      LocalSettingsCheckBoxClass* box =
          KeyboardAssistantErrorPCwindow::existing()->WindowsKeyboardAssistantCheck;
      EXPECT_FALSE(box->isChecked());
      // By the mouse, which gives the box the focus: the keys still reach the window.
      QTest::mouseClick(box, Qt::LeftButton);
      if (c.untickAgain) QTest::mouseClick(box, Qt::LeftButton);
      EXPECT_EQ(box->isChecked(), !c.untickAgain);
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
  for (Way way : {Way::Ok, Way::ControlPanel, Way::CloseBox, Way::ReturnKey, Way::EnterKey,
                  Way::EscapeKey, Way::SpaceKey}) {
    SCOPED_TRACE(nameOf(way));
    JobGlobals::LocalSettings = makeSettingsDict();
    modal_->shown.clear();
    opener_->opened = 0;
    modal_->queueStep([&](QDialog&) {
      EXPECT_TRUE(shows(KeyboardInstallforPCwindow::existing()->ImageWell1,
                        keyboardmenuimagewitharabicPC()));
      expectFocusOnOk<KeyboardInstallforPCwindow>();
      closeBy<KeyboardInstallforPCwindow>(way);
    });
    KeyboardInstallforPCwindow::ShowIfWanted();
    EXPECT_EQ(KeyboardInstallforPCwindow::existing(), nullptr);
    EXPECT_EQ(opener_->opened, way == Way::ControlPanel ? 1 : 0);
    const bool silenced = pressesOk(way);
    EXPECT_EQ(JobGlobals::LocalSettings->hasKey("KeyboardInstallforPCwindow"), silenced);
    EXPECT_EQ(KeyboardNotices::InstallNoticeWanted(), !silenced);

    // The next start.
    KeyboardInstallforPCwindow::ShowIfWanted();
    EXPECT_EQ(modal_->shown.size(), silenced ? 1 : 2);
  }
}

}  // namespace
