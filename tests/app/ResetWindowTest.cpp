#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/App.h"
#include "app/AppShellService.h"
#include "app/ArabicKalvoResetWindow.h"
#include "tests/app/MenuFixture.h"
#include "tests/app/RecordingSteps.h"

namespace {

using ResetWindowTest = MenuFixture;

template <class Window>
QPointer<Window> openReset() {
  Window* window = Window::instance();
  window->show();
  return window;
}

TEST_F(ResetWindowTest, OKRecordsTheResetWithTheOptionAndAsksToQuit) {
  for (bool ticked : {true, false}) {
    SCOPED_TRACE(ticked ? "ticked" : "cleared");
    resetRunState();
    shell->quitRequests.clear();
    QPointer<ArabicKalvoResetWindow> window = openReset<ArabicKalvoResetWindow>();
    EXPECT_TRUE(window->CheckBox1()->isChecked());  // ticked on every opening
    window->CheckBox1()->setChecked(ticked);
    QTest::mouseClick(window->OKCancelControlSmallMediumOk1()->OKButton(), Qt::LeftButton);
    EXPECT_TRUE(PreferenceModule::ResetArabicKalvo);
    EXPECT_EQ(PreferenceModule::ResetLocalSettings, ticked);
    EXPECT_TRUE(Globals::QuitRequired);
    EXPECT_EQ(shell->quitRequests, QList<int>({0}));
    ASSERT_FALSE(window.isNull());  // the quit closes it with the other windows
    EXPECT_TRUE(window->isVisible());
    delete window.data();
  }
}

TEST_F(ResetWindowTest, OKEndsTheRunThroughTheApplicationsQuit) {
  QTemporaryDir runtime;
  auto steps = std::make_shared<RecordingSteps>();
  AppOptions options;
  options.runtimeFolder = runtime.path();
  ArabicKalvoApp app(steps, options);
  registerApp(&app);
  Services::setShellService(std::make_shared<AppShellService>());

  QPointer<ArabicKalvoResetWindow> window = openReset<ArabicKalvoResetWindow>();
  QTest::mouseClick(window->OKCancelControlSmallMediumOk1()->OKButton(), Qt::LeftButton);
  EXPECT_TRUE(steps->calls.isEmpty());  // queued: the quit starts once the handler has returned
  QCoreApplication::sendPostedEvents();
  registerApp(nullptr);
  EXPECT_EQ(steps->calls,
            QStringList({"windowsAgreeToQuit", "CloseAllDatabases", "exitEventLoop"}));
  delete window.data();
}

TEST_F(ResetWindowTest, CancelOrEscapeClosesAndChangesNothing) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    QPointer<ArabicKalvoResetWindow> window = openReset<ArabicKalvoResetWindow>();
    window->CheckBox1()->setChecked(false);
    if (escape) {
      QTest::keyClick(window, Qt::Key_Escape);
    } else {
      QTest::mouseClick(window->OKCancelControlSmallMediumOk1()->CancelButton(), Qt::LeftButton);
    }
    deleteClosedWindows();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(PreferenceModule::ResetArabicKalvo);
    EXPECT_FALSE(PreferenceModule::ResetLocalSettings);
    EXPECT_FALSE(Globals::QuitRequired);
    EXPECT_TRUE(shell->quitRequests.isEmpty());
  }
}

TEST_F(ResetWindowTest, TheStoreEditionsTwinAlwaysResetsThePreferences) {
  QPointer<ArabicKalvoResetWindowMAS> window = openReset<ArabicKalvoResetWindowMAS>();
  EXPECT_EQ(window->size(), QSize(415, 160));
  EXPECT_TRUE(window->windowTitle().isEmpty());
  EXPECT_FALSE(window->CheckBox1()->isVisible());
  EXPECT_FALSE(window->CheckBox1()->isEnabled());
  QTest::mouseClick(window->OKCancelControlSmallMediumOk1()->OKButton(), Qt::LeftButton);
  EXPECT_TRUE(PreferenceModule::ResetArabicKalvo);
  EXPECT_TRUE(PreferenceModule::ResetLocalSettings);
  EXPECT_EQ(shell->quitRequests, QList<int>({0}));
  delete window.data();
}

TEST_F(ResetWindowTest, TheDialogIsLaidOutAsDrawn) {
  QPointer<ArabicKalvoResetWindow> window = openReset<ArabicKalvoResetWindow>();
  EXPECT_EQ(window->size(), QSize(446, 232));
  EXPECT_EQ(window->windowTitle(), "Reset Arabic Kalvo");
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(window->CheckBox1()->text(), "Application Preferences");
  EXPECT_EQ(window->CheckBox1()->toolTip(),
            "Application Related Settings\nAll Settings will reset to Application Default");
  // Window coordinates, also inside the group box.
  EXPECT_EQ(QRect(window->CheckBox1()->mapTo(window, QPoint(0, 0)), window->CheckBox1()->size()),
            QRect(180, 94, 224, 20));
  EXPECT_EQ(window->OKCancelControlSmallMediumOk1()->geometry(), QRect(206, 190, 220, 22));
  EXPECT_TRUE(window->OKCancelControlSmallMediumOk1()->OKButton()->isDefault());
  delete window.data();
}

}  // namespace
