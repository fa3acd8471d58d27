#include <gtest/gtest.h>

#include <QSignalSpy>

#include "mainwindow/WrapCanvasClass.h"
#include "tests/mainwindow/WindowFixture.h"

namespace {

class WrapCanvasTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    ruler.resize(969, 12);
    ruler.openControl();
  }
  WrapCanvasClass ruler;
};

TEST_F(WrapCanvasTest, SetPositionClampsReportsAndStoresTheWantedPosition) {
  struct Case {
    int32_t wanted, placed;
  };
  QSignalSpy reported(&ruler, &WrapCanvasClass::MoveWrapPosition);
  for (const Case& c : {Case{10, 20}, Case{5000, 919}, Case{48, 48}, Case{-3, 20}, Case{919, 919},
                        Case{920, 919}}) {
    ruler.SetPosition(c.wanted);
    EXPECT_EQ(ruler.ruler().WrapPosition, c.placed) << c.wanted;
    EXPECT_EQ(ruler.ruler().WrapMarkRect.left(), c.placed) << c.wanted;
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.takeLast().at(0).toInt(), c.placed) << c.wanted;
    EXPECT_EQ(SettingConvert::toInt32(preference("WrapPosition")), c.wanted);
  }
}

TEST_F(WrapCanvasTest, AfterTheRulerNarrowedTheMarkComesBackWithinItsBounds) {
  ruler.SetPosition(900);
  QSignalSpy reported(&ruler, &WrapCanvasClass::MoveWrapPosition);
  struct Case {
    int rulerWidth, placed;
  };
  for (const Case& c : {Case{808, 758}, Case{969, 758}, Case{700, 650}}) {
    ruler.resize(c.rulerWidth, 12);
    ruler.KeepMarkOnRuler();
    EXPECT_EQ(ruler.ruler().WrapMarkRect.left(), c.placed) << c.rulerWidth;
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.takeLast().at(0).toInt(), c.placed) << c.rulerWidth;
  }
  // The wanted position is the document's: only SetPosition stores one.
  EXPECT_EQ(SettingConvert::toInt32(preference("WrapPosition")), 900);
}

TEST_F(WrapCanvasTest, TheGrabbedMarkFollowsThePointerWithinTheBounds) {
  ruler.SetPosition(48);
  QSignalSpy reported(&ruler, &WrapCanvasClass::MoveWrapPosition);
  // Grabbed two pixels into the mark, the mark keeps that offset; the height is of no account.
  sendMouse(&ruler, QEvent::MouseButtonPress, QPoint(50, 4));
  sendMouse(&ruler, QEvent::MouseMove, QPoint(80, 40));
  EXPECT_EQ(ruler.ruler().WrapPosition, 78);
  sendMouse(&ruler, QEvent::MouseMove, QPoint(5000, 4));
  EXPECT_EQ(ruler.ruler().WrapPosition, 919);
  sendMouse(&ruler, QEvent::MouseMove, QPoint(-300, 4));
  EXPECT_EQ(ruler.ruler().WrapPosition, 20);
  sendMouse(&ruler, QEvent::MouseButtonRelease, QPoint(-300, 4));
  ASSERT_EQ(reported.size(), 3);
  EXPECT_EQ(reported.at(0).at(0).toInt(), 78);
  // A drag reports positions; only SetPosition stores one.
  EXPECT_EQ(SettingConvert::toInt32(preference("WrapPosition")), 48);
}

TEST_F(WrapCanvasTest, ADragBesideTheMarkLeavesItButStillReports) {
  ruler.SetPosition(100);
  QSignalSpy reported(&ruler, &WrapCanvasClass::MoveWrapPosition);
  dragBy(&ruler, QPoint(200, 5), 30);
  EXPECT_EQ(ruler.ruler().WrapPosition, 100);
  ASSERT_EQ(reported.size(), 6);
  for (const QList<QVariant>& r : reported) EXPECT_EQ(r.at(0).toInt(), 100);
}

TEST_F(WrapCanvasTest, TheMarkIsDarkerWhileItHoldsThePointer) {
  ruler.SetPosition(100);
  const QColor ground(200, 200, 200), idle(150, 150, 150), held(120, 120, 120);
  QImage drawn = ruler.render();
  EXPECT_EQ(drawn.pixelColor(102, 11), idle);
  EXPECT_EQ(drawn.pixelColor(300, 11), ground);
  EXPECT_EQ(drawn.pixelColor(99, 11), ground);
  EXPECT_EQ(drawn.pixelColor(105, 11), ground);

  sendMouse(&ruler, QEvent::MouseButtonPress, QPoint(102, 5));
  EXPECT_EQ(ruler.render().pixelColor(102, 11), held);
  sendMouse(&ruler, QEvent::MouseMove, QPoint(132, 5));
  drawn = ruler.render();
  EXPECT_EQ(drawn.pixelColor(132, 5), held);
  EXPECT_EQ(drawn.pixelColor(102, 5), ground);
  sendMouse(&ruler, QEvent::MouseButtonRelease, QPoint(132, 5));
  sendMouse(&ruler, QEvent::MouseButtonPress, QPoint(400, 5));
  EXPECT_EQ(ruler.render().pixelColor(132, 5), idle);
}

}  // namespace
