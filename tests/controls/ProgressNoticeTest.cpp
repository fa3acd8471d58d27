#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "controls/ProgressBarWindowClass.h"

namespace {
struct ShortDelay {
  explicit ShortDelay(int ms) { ProgressBarWindowClass::setCloseDelay(ms); }
  ~ShortDelay() {
    ProgressBarWindowClass::setCloseDelay(ProgressBarWindowClass::DefaultCloseDelayMs);
  }
};
}  // namespace

TEST(ProgressNotice, ClosesItselfAfterItsDelayAndIgnoresEscape) {
  EXPECT_EQ(ProgressBarWindowClass::DefaultCloseDelayMs, 700);
  ShortDelay delay(150);
  ProgressBarWindowClass* notice = ProgressBarWindowClass::instance();
  notice->StaticText1()->setText("Processing export..  Copying to Clipboard");
  ASSERT_EQ(ProgressBarWindowClass::instance(), notice);
  EXPECT_TRUE(notice->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(notice->isModal());
  EXPECT_EQ(notice->size(), QSize(401, 81));
  EXPECT_EQ(notice->ProgressBar1()->maximum(), 0);
  EXPECT_EQ(notice->Timer1()->interval(), 150);
  bool visibleAfterEscape = false;
  QString shownText;
  QTimer::singleShot(0, notice, [&] {
    shownText = notice->StaticText1()->text();
    QTest::keyClick(notice, Qt::Key_Escape);
    visibleAfterEscape = notice->isVisible();
  });
  QPointer<ProgressBarWindowClass> watch(notice);
  notice->showModal();
  EXPECT_TRUE(visibleAfterEscape);
  EXPECT_EQ(shownText, "Processing export..  Copying to Clipboard");
  EXPECT_FALSE(ProgressBarWindowClass::isOpen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }));
  EXPECT_EQ(ProgressBarWindowClass::instance()->StaticText1()->text(), "Please Wait...");
  ProgressBarWindowClass::closeIfOpen();
}

TEST(ProgressNotice, ClosesByItselfWhenNeverShownAndClosingFromOutsideCreatesNothing) {
  ShortDelay delay(20);
  ProgressBarWindowClass::closeIfOpen();
  EXPECT_FALSE(ProgressBarWindowClass::isOpen());
  QPointer<ProgressBarWindowClass> hidden(ProgressBarWindowClass::instance());
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return hidden.isNull(); }));
  EXPECT_FALSE(ProgressBarWindowClass::isOpen());
  ProgressBarWindowClass::closeIfOpen();
  EXPECT_FALSE(ProgressBarWindowClass::isOpen());
}
