// The two export notices by keyboard: Return and Enter press the clipboard notice's OK, which
// starts with the focus; Escape closes either notice as its close box does; the box keeps the
// state it shows however the notice closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "controls/LocalSettingsCheckBoxClass.h"
#include "mainwindow/ExportNotices.h"
#include "tests/mainwindow/WindowFixture.h"
#include "tests/support/WindowKeys.h"

namespace {

class ExportNoticeKeys : public SettingsFixture {
 protected:
  void TearDown() override {
    if (ExportDoneWindowplain* n = ExportDoneWindowplain::existing()) delete n;
    if (ExportAIDoneWindowplain* n = ExportAIDoneWindowplain::existing()) delete n;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExportNotices::setInputSourceSettingsOpener({});
    SettingsFixture::TearDown();
  }
};

struct Key {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
const Key kReturn{"Return", Qt::Key_Return, Qt::NoModifier};
const Key kEnter{"Enter", Qt::Key_Enter, Qt::KeypadModifier};
const Key kEscape{"Escape", Qt::Key_Escape, Qt::NoModifier};
const Key kSpace{"Space", Qt::Key_Space, Qt::NoModifier};

TEST_F(ExportNoticeKeys, TheClipboardNoticeClosesByReturnEnterAndEscapeWithTheFocusOnOk) {
  const struct {
    Key key;
    bool tick;  // by the mouse first, which gives the box the focus
    bool pressesOk;
  } cases[] =
      {
          {kReturn, false, true}, {kReturn, true, true},   {kEnter, false, true},
          {kEnter, true, true},   {kEscape, false, false}, {kEscape, true, false},
          {kSpace, false, true},  // on OK, not on the box
      };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key.name << (c.tick ? ", box ticked" : ""));
    JobGlobals::LocalSettings = makeSettingsDict();
    ExportNotices::showExportDone();
    QPointer<ExportDoneWindowplain> notice = ExportDoneWindowplain::existing();
    ASSERT_TRUE(notice);
    ASSERT_TRUE(QTest::qWaitForWindowActive(notice));
    EXPECT_EQ(QApplication::focusWidget(), notice->PushButton1());
    EXPECT_TRUE(notice->PushButton1()->isDefault());
    if (c.tick) QTest::mouseClick(notice->ExportInfoWindowCheckBox(), Qt::LeftButton);

    QSignalSpy ok(notice->PushButton1(), &QPushButton::clicked);
    typeKey(notice, c.key.key, c.key.modifiers);
    EXPECT_EQ(ok.count(), c.pressesOk ? 1 : 0);
    EXPECT_EQ(ExportDoneWindowplain::existing(), nullptr);
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(ExportNotices::exportDoneSilenced(), c.tick);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notice.isNull());
  }
}

// Without a default button Return and Enter leave the drawing-application notice open and its
// button unpressed, with the focus wherever it is; Escape closes it.
TEST_F(ExportNoticeKeys, TheDrawingApplicationNoticeClosesByEscapeAlone) {
  int opened = 0;
  ExportNotices::setInputSourceSettingsOpener([&] { ++opened; });
  ExportNotices::showAIDone();
  QPointer<ExportAIDoneWindowplain> notice = ExportAIDoneWindowplain::existing();
  ASSERT_TRUE(notice);
  ASSERT_TRUE(QTest::qWaitForWindowActive(notice));
  QTest::mouseClick(notice->ExportInfoWindowCheckBoxForAI(), Qt::LeftButton);
  for (QWidget* focus : {static_cast<QWidget*>(notice->BevelButton1()),
                         static_cast<QWidget*>(notice->ExportInfoWindowCheckBoxForAI())}) {
    focus->setFocus();
    for (const Key& key : {kReturn, kEnter}) {
      SCOPED_TRACE(key.name);
      typeKey(notice, key.key, key.modifiers);
      EXPECT_EQ(ExportAIDoneWindowplain::existing(), notice);
      EXPECT_TRUE(notice->isVisible());
    }
  }
  EXPECT_EQ(opened, 0);
  typeKey(notice, kEscape.key);
  EXPECT_EQ(ExportAIDoneWindowplain::existing(), nullptr);
  EXPECT_TRUE(ExportNotices::aiDoneSilenced());
  EXPECT_FALSE(ExportNotices::exportDoneSilenced());
}

}  // namespace
