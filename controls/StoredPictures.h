#pragma once
// The stored pictures, one accessor each, loaded from the Resources folder on first use and shared
// for the whole run. A picture that cannot be read (missing, damaged, of zero size) gives null and
// is tried again on the next call. The shadow pieces are masked by themselves and keypreview by
// keypreviewMask, so their darkness becomes opacity.
#include <QString>
#include <vector>

#include "controls/PictureTools.h"

Picture BottomShadowLeft();
Picture cornerShadow();
Picture RightShadowStrip();
Picture BottomShadowStrip();
Picture RightShadowtop();
Picture BottomShadowLeft_Big();
Picture cornerShadow_Big();
Picture RightShadowtop_Big();
Picture RightShadowStrip_Big();
Picture BottomShadowStrip_Big();
Picture icongroudpicture_Right();
Picture icongroudpicture_Centre();
Picture icongroudpicture_left();
Picture icongroudpicturePressed_Right();
Picture icongroudpicturePressed_Left();
Picture icongroudpicturePressed_Centre();
Picture icongroudpicture_big_centre();
Picture icongroudpicture_big_right();
Picture icongroudpicture_big_left();
Picture icongroudpicturePressed_big_centre();
Picture icongroudpicturePressed_big_right();
Picture icongroudpicturePressed_big_left();
Picture menu_Triangle_icon();
Picture icongroudpicturePressed();
Picture canvasbuttonpressed();
Picture keyPicsDown();
Picture keyPics();
Picture keypreview();
Picture keyPicsSmallMask();
Picture keypreviewMask();
Picture brushedmetalstripGradient();
Picture arabickalvonameSmallGray();
Picture keyboardiconsmall();
Picture icon_preferences();
Picture importImage4();
Picture arabicKalvoicon80();
Picture KeyTextArabic();
Picture KeyTextLatin();
Picture arabickavlo90();
Picture keyboardmenuimagewitharabic();
Picture keyboardmenuimagewitheng();
Picture AI_Icon();
Picture keyboardmenuimagewitharabicPC();
Picture closebuttonimagepressed();
Picture closebuttonimage();
Picture closebuttonimagedisabled();
Picture ClipboardIcon50();
Picture splashScreen();

namespace StoredPictures {

struct Item {
  const char* accessor;
  const char* file;
  Picture (*load)();
};
// Every stored picture, in the order of its accessor above.
const std::vector<Item>& items();

// Empties every slot, so the next call reads its file again. For tests only: the program keeps its
// pictures for the run.
void forgetAll();

}  // namespace StoredPictures
