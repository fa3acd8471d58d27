#pragma once
// The program's fixed colours. Every one is black until CreateColors runs at the start of the
// settings start-up, before any window is shown.
#include <QColor>

namespace PictureModule {
extern QColor Transperant_GroundColor;
extern QColor Transperant_GroundColor3;
extern QColor Transperant_GroundColor_light;
extern QColor PageDisplayColour_Boarder;
extern QColor PageDisplayColour_Boarder_Light;
extern QColor PageDisplayColour_Black;
extern QColor PageDisplayColour_Black_Medium;
extern QColor PageDisplayColour_White;
}  // namespace PictureModule

namespace ColorModule {
// Gives the colour set its values, Globals::WindowsGroundColor included.
void CreateColors();
}  // namespace ColorModule
