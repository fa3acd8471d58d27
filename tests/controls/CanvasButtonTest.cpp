#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/CanvasButtonClass.h"
#include "controls/ColorModule.h"
#include "controls/StoredPictures.h"

namespace {

using Face = CanvasButtonClass::Face;

Picture solidIcon(int w, int h, const QColor& c) {
  Picture icon = PictureTools::newPicture(w, h);
  icon->fill(c);
  return icon;
}

// A shown host window with buttons placed at (20, 20) and room around them for releases on and
// past their edges.
class ButtonHost : public ::testing::Test {
 protected:
  void SetUp() override {
    ColorModule::CreateColors();
    StoredPictures::forgetAll();  // the build's artwork
    host.resize(400, 200);
  }

  CanvasButtonClass* make(int w, int h,
                          const std::function<void(CanvasButtonClass&)>& onOpen = {}) {
    auto* b = new CanvasButtonClass(&host);
    b->setGeometry(20, 20 + 40 * int(buttons.size()), w, h);
    if (onOpen) QObject::connect(b, &CanvasButtonClass::opened, b, [b, onOpen] { onOpen(*b); });
    buttons.push_back(b);
    return b;
  }
  void openAndShow() {
    ControlLifecycle::openAll(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  }

  QWidget host;
  std::vector<CanvasButtonClass*> buttons;
};

}  // namespace

TEST_F(ButtonHost, OpenedSmallButtonPlacesIconCaptionAndPopUpZone) {
  const Picture icon = solidIcon(16, 16, Qt::red);
  auto* b = make(115, 24, [&](CanvasButtonClass& self) {
    EXPECT_EQ(self.Caption, "Caption Not Set");  // stored before the window's handler
    self.Icon = icon;
    self.IconShift_X = 2;
    self.IconShift_Y = 2;
    self.CaptionXShift = 4;
    self.Caption = "Keyboard Assist";
    self.TextBase = 99;  // replaced after the handler
  });
  openAndShow();
  EXPECT_EQ(b->iconX(), 5);
  EXPECT_EQ(b->iconY(), 4);
  EXPECT_FALSE(b->Big);
  EXPECT_EQ(b->Textsize, 10);
  EXPECT_EQ(b->TextBase, 16);
  EXPECT_EQ(b->textFont(), "SmallSystem");
  EXPECT_EQ(b->captionX(), 27);
  EXPECT_EQ(b->menuHotX(), 95);
  const QImage& face = *b->pic;
  EXPECT_EQ(face.size(), QSize(115, 24));
  EXPECT_EQ(face.pixel(7, 6), qRgb(255, 0, 0));
  EXPECT_EQ(face.pixel(22, 21), qRgb(255, 0, 0));
  EXPECT_NE(face.pixel(6, 6), qRgb(255, 0, 0));
  EXPECT_NE(face.pixel(23, 6), qRgb(255, 0, 0));
  EXPECT_NE(face.pixel(7, 22), qRgb(255, 0, 0));
  EXPECT_EQ(b->PicPressed->pixel(7, 6), qRgb(255, 0, 0));  // the icon does not move when pressed
  // Caption ink lies right of x 27 and on or above the baseline.
  bool inkLeft = false, inkRight = false;
  for (int x = 0; x < 115; ++x)
    for (int y = 0; y < 24; ++y) {
      const QColor c = face.pixelColor(x, y);
      if (c.red() < 90 && c.green() < 90 && c.blue() < 90) (x < 27 ? inkLeft : inkRight) = true;
    }
  EXPECT_FALSE(inkLeft);
  EXPECT_TRUE(inkRight);
  const QImage before = *b->pic;
  b->Update();
  EXPECT_EQ(*b->pic, before);
  EXPECT_EQ(b->shownFace(), Face::Normal);
}

TEST_F(ButtonHost, TallButtonTakesTheLargeDefaults) {
  auto* b = make(80, 30, [](CanvasButtonClass& self) { self.CaptionYShift = 2; });
  openAndShow();
  EXPECT_TRUE(b->Big);
  EXPECT_EQ(b->iconY(), 6);
  EXPECT_EQ(b->Textsize, 13);
  EXPECT_EQ(b->TextBase, 21);
  EXPECT_EQ(b->textFont(), "System");
  // The large right end is drawn at its own size at the right edge.
  const Picture right = icongroudpicture_big_right();
  ASSERT_TRUE(right);
  EXPECT_EQ(b->pic->pixel(79, 15), right->pixel(right->width() - 1, 15));
}

// A press inside, then a release at each place: only a release strictly inside raises Action, and
// the face returns to the picture of the value in every case.
TEST_F(ButtonHost, ReleaseCountsOnlyStrictlyInside) {
  auto* b = make(100, 24);
  openAndShow();
  QSignalSpy actions(b, &CanvasButtonClass::Action);
  struct Case {
    QPoint release;
    int actions;
  };
  const Case cases[] = {{{50, 12}, 1}, {{0, 12}, 0}, {{100, 12}, 0}, {{50, 0}, 0},
                        {{50, 24}, 0}, {{1, 1}, 1},  {{99, 23}, 1},  {{-5, 12}, 0}};
  for (const Case& c : cases) {
    actions.clear();
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_EQ(b->shownFace(), Face::Pressed);
    QTest::mouseRelease(b, Qt::LeftButton, {}, c.release);
    EXPECT_EQ(actions.count(), c.actions) << c.release.x() << "," << c.release.y();
    EXPECT_EQ(b->shownFace(), Face::Normal);
  }
}

TEST_F(ButtonHost, TogglePairCoupledBothWaysFlipsOnceWithOneToggleAction) {
  auto* arabic = make(24, 24, [](CanvasButtonClass& s) { s.ToggleButton = true; });
  auto* latin = make(24, 24, [](CanvasButtonClass& s) { s.ToggleButton = true; });
  openAndShow();
  arabic->value = true;
  arabic->SetToggleSlave(latin);
  latin->SetToggleSlave(arabic);
  EXPECT_FALSE(latin->value);
  QSignalSpy arabicToggles(arabic, &CanvasButtonClass::ToggleAction);
  QSignalSpy latinToggles(latin, &CanvasButtonClass::ToggleAction);
  QTest::mouseClick(latin, Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_TRUE(latin->value);
  EXPECT_FALSE(arabic->value);
  EXPECT_EQ(latinToggles.count(), 1);
  EXPECT_EQ(arabicToggles.count(), 0);
  EXPECT_EQ(latin->shownFace(), Face::Pressed);
  EXPECT_EQ(arabic->shownFace(), Face::Normal);
  QTest::mouseClick(arabic, Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_TRUE(arabic->value);
  EXPECT_FALSE(latin->value);
  EXPECT_EQ(arabicToggles.count(), 1);
  EXPECT_EQ(latinToggles.count(), 1);
}

TEST_F(ButtonHost, DisabledButtonRaisesNothingAndAPressedToggleEnabledAgainShowsPressed) {
  auto* push = make(60, 24);
  auto* toggle = make(24, 24, [](CanvasButtonClass& s) { s.ToggleButton = true; });
  openAndShow();
  QSignalSpy actions(push, &CanvasButtonClass::Action);
  QSignalSpy toggles(toggle, &CanvasButtonClass::ToggleAction);
  push->Enabled(false);
  toggle->value = true;
  toggle->Update();
  toggle->Enabled(false);
  EXPECT_EQ(push->shownFace(), Face::Disabled);
  EXPECT_EQ(toggle->shownFace(), Face::PressedDisabled);
  QTest::mouseClick(push, Qt::LeftButton, {}, QPoint(30, 12));
  QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_EQ(actions.count(), 0);
  EXPECT_EQ(toggles.count(), 0);
  EXPECT_TRUE(toggle->value);
  toggle->Enabled(true);
  EXPECT_EQ(toggle->shownFace(), Face::Pressed);
  push->Enabled(true);
  EXPECT_EQ(push->shownFace(), Face::Normal);
}

TEST_F(ButtonHost, PopUpZoneStartsAtMenuHotXAndTheFaceReturnsAfterThePopUp) {
  auto* b = make(100, 24, [](CanvasButtonClass& s) {
    s.ContextMenuEnabled = true;
    s.IconShift_X = 3;
  });
  openAndShow();
  ASSERT_EQ(b->menuHotX(), 94);
  QSignalSpy popups(b, &CanvasButtonClass::DoContextualClick);
  QSignalSpy actions(b, &CanvasButtonClass::Action);
  Face faceDuringPopUp = Face::None;
  QObject::connect(b, &CanvasButtonClass::DoContextualClick, b,
                   [&] { faceDuringPopUp = b->shownFace(); });

  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(94, 12));
  EXPECT_EQ(popups.count(), 1);
  EXPECT_EQ(actions.count(), 0);
  EXPECT_EQ(faceDuringPopUp, Face::Pressed);
  EXPECT_EQ(b->shownFace(), Face::Normal);

  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(93, 12));
  EXPECT_EQ(popups.count(), 1);
  EXPECT_EQ(actions.count(), 1);

  QTest::mouseClick(b, Qt::RightButton, {}, QPoint(10, 12));  // a contextual click anywhere
  EXPECT_EQ(popups.count(), 2);
  EXPECT_EQ(actions.count(), 1);
}

TEST_F(ButtonHost, NoActionIgnoresPressesAndDeactivationGreysThePressedToggle) {
  auto* strip = make(120, 24, [](CanvasButtonClass& s) { s.NoAction = true; });
  auto* toggle = make(24, 24, [](CanvasButtonClass& s) {
    s.ToggleButton = true;
    s.value = true;
  });
  openAndShow();
  QSignalSpy actions(strip, &CanvasButtonClass::Action);
  QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(50, 12));
  EXPECT_EQ(strip->shownFace(), Face::Normal);
  QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(50, 12));
  EXPECT_EQ(actions.count(), 0);
  strip->resize(200, 24);
  strip->Update();
  EXPECT_EQ(strip->pic->width(), 200);

  toggle->Event_Deactivate();
  EXPECT_EQ(toggle->shownFace(), Face::Disabled);
  toggle->Event_Activate();
  EXPECT_EQ(toggle->shownFace(), Face::Pressed);
}

TEST_F(ButtonHost, DefaultFrameIsOnTheNormalPictureOnly) {
  auto* b = make(60, 24, [](CanvasButtonClass& s) { s.Default = true; });
  openAndShow();
  const QRgb blue = qRgb(61, 128, 223);
  EXPECT_EQ(b->pic->pixel(0, 12), blue);
  EXPECT_EQ(b->pic->pixel(1, 12), blue);
  EXPECT_NE(b->pic->pixel(2, 12), blue);
  EXPECT_NE(b->PicPressed->pixel(0, 12), blue);
  EXPECT_NE(b->PicDisabled->pixel(0, 12), blue);
}

TEST(CanvasButtonLayoutRules, IconAndPopUpZoneTable) {
  struct Case {
    int w, iw, shiftX, shiftY, align, captionShift;
    CanvasButtonLayout expected;
  };
  const Case cases[] = {
      {115, 16, 2, 2, 0, 4, {7, 6, 27, 95}},  // left-aligned icon
      {100, 0, 3, 0, 0, 4, {0, 4, 4, 94}},    // no icon
      {100, 16, 3, 1, 2, 4, {81, 5, 4, 78}},  // right-aligned
      {101, 16, 0, 0, 1, 2, {42, 4, 2, 85}},  // centred: 50.5 - 8 taken as 42
  };
  for (const Case& c : cases) {
    const CanvasButtonLayout l =
        CanvasButtonClass::layoutFor(c.w, c.iw, 5, 4, c.shiftX, c.shiftY, c.align, c.captionShift);
    EXPECT_EQ(l.iconX, c.expected.iconX) << c.w << " " << c.align;
    EXPECT_EQ(l.iconY, c.expected.iconY);
    EXPECT_EQ(l.captionOffset, c.expected.captionOffset);
    EXPECT_EQ(l.menuHotX, c.expected.menuHotX);
  }
}
