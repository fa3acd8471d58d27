#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/CanvasIconClass.h"

namespace {

Picture solid(const QColor& c) {
  Picture p = PictureTools::newPicture(14, 14);
  p->fill(c);
  return p;
}

class IconHost : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(100, 60);
    icon = new CanvasIconClass(&host);
    icon->setGeometry(20, 20, 14, 14);
    QObject::connect(icon, &CanvasIconClass::opened, icon,
                     [this] { icon->SetIcons(normal, pressed, disabled); });
    ControlLifecycle::openAll(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  }
  QWidget host;
  CanvasIconClass* icon = nullptr;
  Picture normal = solid(Qt::green), pressed = solid(Qt::red), disabled = solid(Qt::gray);
};

}  // namespace

TEST_F(IconHost, PushModeRaisesActionWhilePressedOnlyOnAReleaseInside) {
  icon->Clickonly = true;
  QSignalSpy actions(icon, &CanvasIconClass::Action);
  Picture shownDuringAction;
  QObject::connect(icon, &CanvasIconClass::Action, icon,
                   [&] { shownDuringAction = icon->paintedPicture(); });
  struct Case {
    QPoint release;
    int actions;
  };
  for (const Case& c : {Case{{7, 7}, 1}, Case{{0, 7}, 0}, Case{{7, 0}, 0}, Case{{14, 7}, 0}}) {
    actions.clear();
    QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_EQ(icon->paintedPicture(), pressed);
    QTest::mouseRelease(icon, Qt::LeftButton, {}, c.release);
    EXPECT_EQ(actions.count(), c.actions) << c.release.x() << "," << c.release.y();
    EXPECT_FALSE(icon->Value);
    EXPECT_EQ(icon->paintedPicture(), normal);
  }
  EXPECT_EQ(shownDuringAction, pressed);
}

TEST_F(IconHost, ToggleModeFlipsOnEveryPressWhereverTheReleaseIs) {
  QSignalSpy actions(icon, &CanvasIconClass::Action);
  QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(7, 7));
  EXPECT_TRUE(icon->Value);
  EXPECT_EQ(icon->paintedPicture(), pressed);
  QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(7, 7));
  QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(0, 7));
  EXPECT_FALSE(icon->Value);
  EXPECT_EQ(actions.count(), 1);
}

TEST_F(IconHost, SetIconsKeepsWhatANullArgumentLeavesAndIconEnabledChoosesDisabled) {
  const Picture other = solid(Qt::blue);
  icon->SetIcons(other, nullptr, nullptr);
  EXPECT_EQ(icon->Icon, other);
  EXPECT_EQ(icon->iconPressed(), pressed);
  EXPECT_EQ(icon->iconDisabled(), disabled);
  icon->IconEnabled = false;
  EXPECT_EQ(icon->paintedPicture(), disabled);
}

TEST_F(IconHost, PictureIsPaintedAtIconXAndIconY) {
  icon->IconX = 2;
  icon->IconY = 3;
  const QImage shot = icon->grab().toImage();
  EXPECT_EQ(shot.pixelColor(2, 3), QColor(Qt::green));
  EXPECT_EQ(shot.pixelColor(13, 13), QColor(Qt::green));
  EXPECT_NE(shot.pixelColor(1, 3), QColor(Qt::green));
  EXPECT_NE(shot.pixelColor(2, 2), QColor(Qt::green));
}

TEST(CanvasIcon, OpenMakesBlankPicturesAndSetsIconEnabled) {
  CanvasIconClass icon;
  icon.resize(14, 14);
  bool enabledAtOpen = false;
  QObject::connect(&icon, &CanvasIconClass::opened, &icon,
                   [&] { enabledAtOpen = icon.IconEnabled; });
  icon.openControl();
  EXPECT_TRUE(enabledAtOpen);
  ASSERT_TRUE(icon.Icon);
  EXPECT_EQ(icon.Icon->size(), QSize(14, 14));
  EXPECT_EQ(qAlpha(icon.Icon->pixel(5, 5)), 0);
  EXPECT_EQ(icon.iconDisabled(), nullptr);
}
