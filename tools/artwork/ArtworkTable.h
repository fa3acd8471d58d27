#pragma once
// Every stored picture with the size the artwork generator draws it at. The sizes carry geometry:
// a shadow set's thickness is the width of its right top end, the small button faces are 24 high,
// key caps are twice the on-screen key (50 x 50: the keyboard window is then tall enough for its
// info label at top 105, inside the preview box, and the box fits the keyboard picture), image
// wells and backdrops match their controls.
#include <array>
#include <string_view>

namespace Artwork {

struct Entry {
  std::string_view file;
  int width;
  int height;
};

inline constexpr int SmallShadow = 6;
inline constexpr int LargeShadow = 10;

inline constexpr std::array<Entry, 48> Table{{
    {"BottomShadowLeft.png", SmallShadow, SmallShadow},
    {"cornerShadow.png", SmallShadow, SmallShadow},
    {"RightShadowStrip.png", SmallShadow, SmallShadow},
    {"BottomShadowStrip.png", SmallShadow, SmallShadow},
    {"RightShadowtop.png", SmallShadow, SmallShadow},
    {"BottomShadowLeft_Big.png", LargeShadow, LargeShadow},
    {"cornerShadow_Big.png", LargeShadow, LargeShadow},
    {"RightShadowtop_Big.png", LargeShadow, LargeShadow},
    {"RightShadowStrip_Big.png", LargeShadow, LargeShadow},
    {"BottomShadowStrip_Big.png", LargeShadow, LargeShadow},
    {"icongroudpicture_Right.png", 5, 24},
    {"icongroudpicture_Centre.png", 8, 24},
    {"icongroudpicture_left.png", 5, 24},
    {"icongroudpicturePressed_Right.png", 5, 24},
    {"icongroudpicturePressed_Left.png", 5, 24},
    {"icongroudpicturePressed_Centre.png", 8, 24},
    {"icongroudpicture_big_centre.png", 8, 32},
    {"icongroudpicture_big_right.png", 6, 32},
    {"icongroudpicture_big_left.png", 6, 32},
    {"icongroudpicturePressed_big_centre.png", 8, 32},
    {"icongroudpicturePressed_big_right.png", 6, 32},
    {"icongroudpicturePressed_big_left.png", 6, 32},
    {"menu_Triangle_icon.png", 14, 14},
    {"icongroudpicturePressed.png", 24, 24},
    {"canvasbuttonpressed.png", 24, 24},
    {"keyPicsDown.png", 100, 100},
    {"keyPics.png", 100, 100},
    {"keypreview.png", 192, 192},
    {"keyPicsSmallMask.jpg", 100, 100},
    {"keypreviewMask.jpg", 192, 192},
    {"brushedmetalstripGradient.jpg", 974, 83},
    {"arabickalvoname-SmallGray.png", 112, 35},
    {"keyboardiconsmall.png", 16, 16},
    {"icon_preferences.png", 16, 16},
    {"importImage4.png", 16, 16},
    {"arabicKalvoicon80.png", 80, 80},
    {"KeyTextArabic.png", 18, 18},
    {"KeyTextLatin.png", 18, 18},
    {"arabickavlo90.png", 90, 90},
    {"keyboardmenuimagewitharabic.png", 265, 236},
    {"keyboardmenuimagewitheng.png", 265, 236},
    {"AI_Icon.png", 16, 16},
    {"keyboardmenuimagewitharabicPC.png", 265, 236},
    {"closebuttonimagepressed.png", 14, 14},
    {"closebuttonimage.png", 14, 14},
    {"closebuttonimagedisabled.png", 14, 14},
    {"ClipboardIcon50.png", 50, 50},
    {"splashScreen.jpg", 656, 300},
}};

// The program's and its document type's icons, drawn at each size of the desktop's icon theme into
// "icons/hicolor/<size>x<size>/apps/<ApplicationIcon>.png" and ".../mimetypes/<DocumentIcon>.png"
// (the document icon's name is the MIME type with "-" for "/").
inline constexpr std::array<int, 8> IconSizes{{16, 22, 24, 32, 48, 64, 128, 256}};
inline constexpr std::string_view ApplicationIcon = "arabic-kalvo";
inline constexpr std::string_view DocumentIcon = "application-x-arabic-kalvo-document";

}  // namespace Artwork
