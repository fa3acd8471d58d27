#include "controls/ColorModule.h"

#include "core/Globals.h"

namespace PictureModule {
// QColor() would be invalid, not black.
QColor Transperant_GroundColor(0, 0, 0);
QColor Transperant_GroundColor3(0, 0, 0);
QColor Transperant_GroundColor_light(0, 0, 0);
QColor PageDisplayColour_Boarder(0, 0, 0);
QColor PageDisplayColour_Boarder_Light(0, 0, 0);
QColor PageDisplayColour_Black(0, 0, 0);
QColor PageDisplayColour_Black_Medium(0, 0, 0);
QColor PageDisplayColour_White(0, 0, 0);
}  // namespace PictureModule

namespace ColorModule {

void CreateColors() {
  using namespace PictureModule;
  Transperant_GroundColor = QColor(202, 202, 202);
  Transperant_GroundColor3 = QColor(160, 160, 160);
  Transperant_GroundColor_light = QColor(212, 212, 212);
  PageDisplayColour_Boarder = QColor(115, 115, 115);
  PageDisplayColour_Boarder_Light = QColor(175, 175, 175);
  PageDisplayColour_Black = QColor(30, 30, 30);
  // Cyan, magenta and yellow 0.7 each: (1 - 0.7) x 255 = 76.5, taken as 77.
  PageDisplayColour_Black_Medium = QColor(77, 77, 77);
  PageDisplayColour_White = QColor(255, 255, 255);
  Globals::WindowsGroundColor = SettingColour{240, 240, 240};
}

}  // namespace ColorModule
