// First in the executable: the colours must still be unset when this runs.
#include <gtest/gtest.h>

#include "controls/ColorModule.h"
#include "core/Globals.h"

TEST(ColorModule, ColoursAreBlackUntilCreatedThenTakeTheirValues) {
  using namespace PictureModule;
  const QColor* all[] = {&Transperant_GroundColor,         &Transperant_GroundColor3,
                         &Transperant_GroundColor_light,   &PageDisplayColour_Boarder,
                         &PageDisplayColour_Boarder_Light, &PageDisplayColour_Black,
                         &PageDisplayColour_Black_Medium,  &PageDisplayColour_White};
  for (const QColor* c : all) {
    ASSERT_TRUE(c->isValid());
    EXPECT_EQ(c->rgba(), qRgb(0, 0, 0));
  }
  ColorModule::CreateColors();
  EXPECT_EQ(Transperant_GroundColor, QColor(202, 202, 202));
  EXPECT_EQ(Transperant_GroundColor3, QColor(160, 160, 160));
  EXPECT_EQ(Transperant_GroundColor_light, QColor(212, 212, 212));
  EXPECT_EQ(PageDisplayColour_Boarder, QColor(115, 115, 115));
  EXPECT_EQ(PageDisplayColour_Boarder_Light, QColor(175, 175, 175));
  EXPECT_EQ(PageDisplayColour_Black, QColor(30, 30, 30));
  EXPECT_EQ(PageDisplayColour_Black_Medium, QColor(77, 77, 77));
  EXPECT_EQ(PageDisplayColour_White, QColor(255, 255, 255));
  EXPECT_EQ(Globals::WindowsGroundColor, (SettingColour{240, 240, 240}));
}
