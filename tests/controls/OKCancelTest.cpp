#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "controls/OKCancelControls.h"
#include "core/Globals.h"

namespace {

struct ModeGuard {
  ~ModeGuard() {
    Globals::TargetMacOSMode = true;
    Globals::TargetWin_32Mode = false;
  }
};

template <class Pair>
QList<QRect> layoutIn(bool windowsMode) {
  ModeGuard guard;
  Globals::TargetWin_32Mode = windowsMode;
  Globals::TargetMacOSMode = !windowsMode;
  QWidget host;
  auto* pair = new Pair(&host);
  ControlLifecycle::openAll(&host);
  return {pair->rect(), pair->CancelButton()->geometry(), pair->OKButton()->geometry()};
}

}  // namespace

TEST(OKCancelPairs, LayoutInBothModes) {
  using L = QList<QRect>;
  EXPECT_EQ(layoutIn<OKCancelControlSmall>(false),
            (L{{0, 0, 188, 24}, {0, 1, 88, 20}, {100, 1, 88, 20}}));
  EXPECT_EQ(layoutIn<OKCancelControlSmall>(true),
            (L{{0, 0, 188, 24}, {100, 1, 88, 22}, {1, 1, 88, 22}}));
  EXPECT_EQ(layoutIn<OKCancelControlSmallMediumOk>(false),
            (L{{0, 0, 220, 24}, {0, 1, 88, 20}, {100, 1, 120, 20}}));
  EXPECT_EQ(layoutIn<OKCancelControlSmallMediumOk>(true),
            (L{{0, 0, 220, 24}, {132, 1, 88, 22}, {1, 1, 120, 22}}));
}

// Return and Escape with the focus on each button and on a text field, in both layouts, with the
// design roles, after mode 1 and after restoring them with mode 0 and mode 2.
TEST(OKCancelPairs, ReturnAndEscapeGoToTheirRolesWhateverHasTheFocus) {
  struct Roles {
    int mode;  // -1: SetCaptions not called
    bool swapped;
  };
  for (bool windowsMode : {false, true}) {
    for (bool inDialog : {false, true}) {
      ModeGuard guard;
      Globals::TargetWin_32Mode = windowsMode;
      Globals::TargetMacOSMode = !windowsMode;
      std::unique_ptr<QWidget> host(inDialog ? new QDialog : new QWidget);
      auto* field = new QLineEdit(host.get());
      auto* pair = new OKCancelControlSmall(host.get());
      pair->move(10, 40);
      ControlLifecycle::openAll(host.get());
      host->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
      QSignalSpy oks(pair, &OKCancelPair::OKAction);
      QSignalSpy cancels(pair, &OKCancelPair::CancelAction);
      for (const Roles& r :
           {Roles{-1, false}, Roles{1, true}, Roles{0, false}, Roles{1, true}, Roles{2, false}}) {
        if (r.mode >= 0) pair->SetCaptions("OK", "Cancel", r.mode);
        for (QWidget* focus :
             {static_cast<QWidget*>(pair->OKButton()), static_cast<QWidget*>(pair->CancelButton()),
              static_cast<QWidget*>(field)}) {
          SCOPED_TRACE(testing::Message()
                       << "windows " << windowsMode << " dialog " << inDialog << " mode " << r.mode
                       << " focus " << focus->metaObject()->className() << " "
                       << (focus == pair->OKButton() ? "OK" : "other"));
          focus->setFocus();
          oks.clear();
          cancels.clear();
          QTest::keyClick(focus, Qt::Key_Return);
          EXPECT_EQ(oks.count(), r.swapped ? 0 : 1);
          EXPECT_EQ(cancels.count(), r.swapped ? 1 : 0);
          oks.clear();
          cancels.clear();
          QTest::keyClick(focus, Qt::Key_Escape);
          EXPECT_EQ(oks.count(), r.swapped ? 1 : 0);
          EXPECT_EQ(cancels.count(), r.swapped ? 0 : 1);
          EXPECT_TRUE(host->isVisible());  // Escape did not reject the dialog
        }
      }
      EXPECT_EQ(pair->OKButton()->text(), "OK");
    }
  }
}

TEST(OKCancelPairs, ClicksRaiseTheirOwnEventsAndCaptionsChange) {
  QWidget host;
  auto* pair = new OKCancelControlSmallMediumOk(&host);
  ControlLifecycle::openAll(&host);
  QSignalSpy oks(pair, &OKCancelPair::OKAction);
  QSignalSpy cancels(pair, &OKCancelPair::CancelAction);
  pair->SetCaptions("Reset", "Keep", 1);
  pair->OKButton()->click();
  pair->CancelButton()->click();
  EXPECT_EQ(oks.count(), 1);  // the swap moves only the key roles
  EXPECT_EQ(cancels.count(), 1);
  EXPECT_EQ(pair->OKButton()->text(), "Reset");
  EXPECT_EQ(pair->CancelButton()->text(), "Keep");
  EXPECT_EQ(pair->OKButton()->width(), 120);
}

TEST(OKCancelPairs, AMultiLineTextKeepsItsReturn) {
  QDialog host;
  auto* text = new QPlainTextEdit(&host);
  auto* pair = new OKCancelControlSmall(&host);
  ControlLifecycle::openAll(&host);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  QSignalSpy oks(pair, &OKCancelPair::OKAction);
  QSignalSpy cancels(pair, &OKCancelPair::CancelAction);
  text->setFocus();
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(text->toPlainText(), "\n");
  EXPECT_EQ(oks.count(), 0);
  QTest::keyClick(text, Qt::Key_Escape);
  EXPECT_EQ(cancels.count(), 1);
}
