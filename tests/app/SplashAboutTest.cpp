#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "app/AboutWindow.h"
#include "app/CreditsWindow.h"
#include "app/StartupScreenWindow.h"
#include "tests/app/MenuFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class SplashAboutTest : public MenuFixture {
 protected:
  static bool gone(const QPointer<QWidget>& window) {
    deleteClosedWindows();
    return window.isNull();
  }
  // A release with these modifiers in the middle of the window.
  static void releaseIn(QWidget& window, Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(&window, Qt::LeftButton, modifiers, QPoint(60, 60));
    QTest::mouseRelease(&window, Qt::LeftButton, modifiers, QPoint(60, 60));
  }
  static QPointer<QWidget> openAbout() {
    StartupScreenWindow* about = StartupScreenWindow::instance();
    about->Aboutme = true;
    about->show();
    return about;
  }
  ScopedTempFolder temp;
};

TEST_F(SplashAboutTest, TheSplashShowsItsBarAtTheSecondTickAndClosesAtTheFifth) {
  StartupScreenWindow* splash = StartupScreenWindow::instance();
  QPointer<QWidget> guard(splash);
  EXPECT_EQ(splash->Timer1()->interval(), 1000);
  EXPECT_TRUE(splash->Timer1()->isActive());
  EXPECT_EQ(splash->size(), QSize(656, 300));
  EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(splash->VersionStaticText()->text(),
            "Version " + Globals::ArabicKalvoAppFullVersionString);
  splash->show();

  const bool barShownAfterTick[] = {false, true, true, true};
  for (bool expected : barShownAfterTick) {
    splash->Timer1_Action();
    EXPECT_EQ(splash->ProgressBar1()->isVisible(), expected) << splash->Timevalue();
  }
  // A click, plain or with both modifiers, changes nothing in splash mode.
  releaseIn(*splash, Qt::ControlModifier | Qt::AltModifier);
  releaseIn(*splash, Qt::NoModifier);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(modal->shown.isEmpty());

  splash->Timer1_Action();
  EXPECT_TRUE(gone(guard));
}

TEST_F(SplashAboutTest, EscapeClosesTheSplashBeforeItsBarWasSeen) {
  StartupScreenWindow* splash = StartupScreenWindow::instance();
  QPointer<QWidget> guard(splash);
  activate(*splash);
  splash->Timer1_Action();
  QTest::keyClick(splash, Qt::Key_Escape);
  EXPECT_FALSE(splash->ProgressBar1()->isVisible());
  EXPECT_TRUE(gone(guard));
}

TEST_F(SplashAboutTest, StartUpShowsTheSplashModally) {
  modal->onRun = [](QDialog& dialog) {
    auto& splash = static_cast<StartupScreenWindow&>(dialog);
    EXPECT_FALSE(splash.Aboutme);
    for (int tick = 0; tick < 5; ++tick) splash.Timer1_Action();
    return 0;
  };
  QPointer<QWidget> splash = StartupScreenWindow::instance();
  StartupScreenWindow::showSplash();
  EXPECT_EQ(modal->shown, QStringList({"StartupScreenWindow"}));
  EXPECT_TRUE(gone(splash));
}

TEST_F(SplashAboutTest, TheAboutBoxStopsItsTimerAndAPlainClickClosesIt) {
  QPointer<QWidget> about = openAbout();
  auto* box = static_cast<StartupScreenWindow*>(about.data());
  EXPECT_FALSE(box->Timer1()->isActive());
  for (int tick = 0; tick < 10; ++tick) box->Timer1_Action();
  EXPECT_EQ(box->Timevalue(), 0);
  EXPECT_FALSE(box->ProgressBar1()->isVisible());
  EXPECT_TRUE(box->isVisible());

  releaseIn(*box, Qt::ControlModifier);  // one of the two keys only: a plain close
  EXPECT_TRUE(modal->shown.isEmpty());
  EXPECT_TRUE(gone(about));

  QPointer<QWidget> again = openAbout();
  QTest::keyClick(again, Qt::Key_Escape);
  EXPECT_TRUE(gone(again));
}

TEST_F(SplashAboutTest, ControlAndOptionOnReleaseShowTheCreditsThenCloseTheAboutBox) {
  QPointer<QWidget> about = openAbout();
  bool aboutHiddenMeanwhile = false;
  QStringList tempFilesMeanwhile = {"not looked"};
  bool creditsPicture = false;
  modal->onRun = [&](QDialog& dialog) {
    aboutHiddenMeanwhile = about && !about->isVisible();
    tempFilesMeanwhile = temp.entries();
    const Picture& picture = static_cast<CreditsWindow&>(dialog).backdrop();
    creditsPicture = picture && picture->size() == QSize(167, 216);
    return 0;
  };
  releaseIn(*about, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(modal->shown, QStringList({"CreditsWindow"}));
  EXPECT_TRUE(aboutHiddenMeanwhile);
  EXPECT_TRUE(creditsPicture);
  EXPECT_TRUE(tempFilesMeanwhile.isEmpty()) << qPrintable(tempFilesMeanwhile.join(","));
  EXPECT_TRUE(gone(about));
  EXPECT_TRUE(temp.entries().isEmpty());
}

TEST_F(SplashAboutTest, TheCreditsClickDependsOnModeAndBox) {
  struct Case {
    const char* name;
    bool windowsMode, storeBox;
    Qt::KeyboardModifiers modifiers;
    bool credits;
  };
  const Case cases[] = {
      {"Mac, splash box, Control+Option", false, false, Qt::ControlModifier | Qt::AltModifier,
       true},
      {"Mac, splash box, Option", false, false, Qt::AltModifier, false},
      {"Windows, splash box, Control+Alt", true, false, Qt::ControlModifier | Qt::AltModifier,
       true},
      {"Windows, splash box, Alt", true, false, Qt::AltModifier, false},
      {"Mac, store box, Control+Option", false, true, Qt::ControlModifier | Qt::AltModifier, true},
      {"Mac, store box, Option", false, true, Qt::AltModifier, false},
      {"Windows, store box, Alt", true, true, Qt::AltModifier, true},
      {"Windows, store box, Control", true, true, Qt::ControlModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::TargetMacOSMode = !c.windowsMode;
    Globals::TargetWin_32Mode = c.windowsMode;
    modal->shown.clear();
    QPointer<QWidget> box = c.storeBox ? QPointer<QWidget>(AboutWindow::instance()) : openAbout();
    box->show();
    releaseIn(*box, c.modifiers);
    EXPECT_EQ(modal->shown.size(), c.credits ? 1 : 0);
    EXPECT_TRUE(gone(box));
  }
}

TEST_F(SplashAboutTest, TheStoreEditionsAboutWindowShowsNameVersionAndIcon) {
  Globals::TargetMacAppStoreMode = true;
  AppMenuCommands::showAboutBox();
  AboutWindow* about = AboutWindow::instance();
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->size(), QSize(285, 195));
  EXPECT_EQ(about->Label1()->text(), "Arabic Kalvo");
  EXPECT_EQ(about->Label2()->text(), "Version " + Globals::ArabicKalvoAppFullVersionString);
  EXPECT_EQ(about->Canvas1()->geometry(), QRect(105, 6, 82, 82));
  AppMenuCommands::showAboutBox();
  EXPECT_EQ(AboutWindow::instance(), about);
}

}  // namespace
