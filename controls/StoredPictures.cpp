#include "controls/StoredPictures.h"

#include <QHash>
#include <QImageReader>

#include "storage/desktop/ResourceLocator.h"

namespace {

QHash<QString, Picture>& pictureSlots() {
  static QHash<QString, Picture> filled;
  return filled;
}

// The file decoded, or a null image when the folder, the file or its picture is missing.
QImage readPicture(const char* file) {
  const QString path = ResourceLocator::resourcePath(QString::fromLatin1(file));
  if (path.isEmpty()) return {};
  QImageReader reader(path);
  QImage image = reader.read();
  if (!PictureTools::usable(image)) return {};
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Picture plain(const char* file) {
  auto& slot = pictureSlots()[QString::fromLatin1(file)];
  if (slot) return slot;
  QImage image = readPicture(file);
  if (image.isNull()) return nullptr;
  slot = std::make_shared<QImage>(std::move(image));
  return slot;
}

// The picture is cached only once its mask is made, so a failed mask is tried again next time
// instead of leaving an opaque box in the slot for the run.
Picture selfMasked(const char* file) {
  auto& slot = pictureSlots()[QString::fromLatin1(file)];
  if (slot) return slot;
  QImage image = readPicture(file);
  if (image.isNull()) return nullptr;
  const QImage source = image;
  if (!PictureTools::applyGreyMask(image, source)) return nullptr;
  slot = std::make_shared<QImage>(std::move(image));
  return slot;
}

// Without its mask source the picture is given unmasked but not kept, so the masked picture is
// made once the mask file is in place.
Picture maskedBy(const char* file, Picture (*maskSource)()) {
  const QString key = QString::fromLatin1(file);
  if (auto cached = pictureSlots().value(key)) return cached;
  QImage image = readPicture(file);
  if (image.isNull()) return nullptr;
  const Picture mask = maskSource();
  if (!mask || !PictureTools::applyGreyMask(image, *mask)) return std::make_shared<QImage>(image);
  auto& slot = pictureSlots()[key];
  slot = std::make_shared<QImage>(std::move(image));
  return slot;
}

}  // namespace

Picture BottomShadowLeft() { return selfMasked("BottomShadowLeft.png"); }
Picture cornerShadow() { return selfMasked("cornerShadow.png"); }
Picture RightShadowStrip() { return selfMasked("RightShadowStrip.png"); }
Picture BottomShadowStrip() { return selfMasked("BottomShadowStrip.png"); }
Picture RightShadowtop() { return selfMasked("RightShadowtop.png"); }
Picture BottomShadowLeft_Big() { return selfMasked("BottomShadowLeft_Big.png"); }
Picture cornerShadow_Big() { return selfMasked("cornerShadow_Big.png"); }
Picture RightShadowtop_Big() { return selfMasked("RightShadowtop_Big.png"); }
Picture RightShadowStrip_Big() { return selfMasked("RightShadowStrip_Big.png"); }
Picture BottomShadowStrip_Big() { return selfMasked("BottomShadowStrip_Big.png"); }
Picture icongroudpicture_Right() { return plain("icongroudpicture_Right.png"); }
Picture icongroudpicture_Centre() { return plain("icongroudpicture_Centre.png"); }
Picture icongroudpicture_left() { return plain("icongroudpicture_left.png"); }
Picture icongroudpicturePressed_Right() { return plain("icongroudpicturePressed_Right.png"); }
Picture icongroudpicturePressed_Left() { return plain("icongroudpicturePressed_Left.png"); }
Picture icongroudpicturePressed_Centre() { return plain("icongroudpicturePressed_Centre.png"); }
Picture icongroudpicture_big_centre() { return plain("icongroudpicture_big_centre.png"); }
Picture icongroudpicture_big_right() { return plain("icongroudpicture_big_right.png"); }
Picture icongroudpicture_big_left() { return plain("icongroudpicture_big_left.png"); }
Picture icongroudpicturePressed_big_centre() {
  return plain("icongroudpicturePressed_big_centre.png");
}
Picture icongroudpicturePressed_big_right() {
  return plain("icongroudpicturePressed_big_right.png");
}
Picture icongroudpicturePressed_big_left() { return plain("icongroudpicturePressed_big_left.png"); }
Picture menu_Triangle_icon() { return plain("menu_Triangle_icon.png"); }
Picture icongroudpicturePressed() { return plain("icongroudpicturePressed.png"); }
Picture canvasbuttonpressed() { return plain("canvasbuttonpressed.png"); }
Picture keyPicsDown() { return plain("keyPicsDown.png"); }
Picture keyPics() { return plain("keyPics.png"); }
Picture keypreview() { return maskedBy("keypreview.png", &keypreviewMask); }
Picture keyPicsSmallMask() { return plain("keyPicsSmallMask.jpg"); }
Picture keypreviewMask() { return plain("keypreviewMask.jpg"); }
Picture brushedmetalstripGradient() { return plain("brushedmetalstripGradient.jpg"); }
Picture arabickalvonameSmallGray() { return plain("arabickalvoname-SmallGray.png"); }
Picture keyboardiconsmall() { return plain("keyboardiconsmall.png"); }
Picture icon_preferences() { return plain("icon_preferences.png"); }
Picture importImage4() { return plain("importImage4.png"); }
Picture arabicKalvoicon80() { return plain("arabicKalvoicon80.png"); }
Picture KeyTextArabic() { return plain("KeyTextArabic.png"); }
Picture KeyTextLatin() { return plain("KeyTextLatin.png"); }
Picture arabickavlo90() { return plain("arabickavlo90.png"); }
Picture keyboardmenuimagewitharabic() { return plain("keyboardmenuimagewitharabic.png"); }
Picture keyboardmenuimagewitheng() { return plain("keyboardmenuimagewitheng.png"); }
Picture AI_Icon() { return plain("AI_Icon.png"); }
Picture keyboardmenuimagewitharabicPC() { return plain("keyboardmenuimagewitharabicPC.png"); }
Picture closebuttonimagepressed() { return plain("closebuttonimagepressed.png"); }
Picture closebuttonimage() { return plain("closebuttonimage.png"); }
Picture closebuttonimagedisabled() { return plain("closebuttonimagedisabled.png"); }
Picture ClipboardIcon50() { return plain("ClipboardIcon50.png"); }
Picture splashScreen() { return plain("splashScreen.jpg"); }

namespace StoredPictures {

const std::vector<Item>& items() {
  static const std::vector<Item> all{
      {"BottomShadowLeft", "BottomShadowLeft.png", &BottomShadowLeft},
      {"cornerShadow", "cornerShadow.png", &cornerShadow},
      {"RightShadowStrip", "RightShadowStrip.png", &RightShadowStrip},
      {"BottomShadowStrip", "BottomShadowStrip.png", &BottomShadowStrip},
      {"RightShadowtop", "RightShadowtop.png", &RightShadowtop},
      {"BottomShadowLeft_Big", "BottomShadowLeft_Big.png", &BottomShadowLeft_Big},
      {"cornerShadow_Big", "cornerShadow_Big.png", &cornerShadow_Big},
      {"RightShadowtop_Big", "RightShadowtop_Big.png", &RightShadowtop_Big},
      {"RightShadowStrip_Big", "RightShadowStrip_Big.png", &RightShadowStrip_Big},
      {"BottomShadowStrip_Big", "BottomShadowStrip_Big.png", &BottomShadowStrip_Big},
      {"icongroudpicture_Right", "icongroudpicture_Right.png", &icongroudpicture_Right},
      {"icongroudpicture_Centre", "icongroudpicture_Centre.png", &icongroudpicture_Centre},
      {"icongroudpicture_left", "icongroudpicture_left.png", &icongroudpicture_left},
      {"icongroudpicturePressed_Right", "icongroudpicturePressed_Right.png",
       &icongroudpicturePressed_Right},
      {"icongroudpicturePressed_Left", "icongroudpicturePressed_Left.png",
       &icongroudpicturePressed_Left},
      {"icongroudpicturePressed_Centre", "icongroudpicturePressed_Centre.png",
       &icongroudpicturePressed_Centre},
      {"icongroudpicture_big_centre", "icongroudpicture_big_centre.png",
       &icongroudpicture_big_centre},
      {"icongroudpicture_big_right", "icongroudpicture_big_right.png", &icongroudpicture_big_right},
      {"icongroudpicture_big_left", "icongroudpicture_big_left.png", &icongroudpicture_big_left},
      {"icongroudpicturePressed_big_centre", "icongroudpicturePressed_big_centre.png",
       &icongroudpicturePressed_big_centre},
      {"icongroudpicturePressed_big_right", "icongroudpicturePressed_big_right.png",
       &icongroudpicturePressed_big_right},
      {"icongroudpicturePressed_big_left", "icongroudpicturePressed_big_left.png",
       &icongroudpicturePressed_big_left},
      {"menu_Triangle_icon", "menu_Triangle_icon.png", &menu_Triangle_icon},
      {"icongroudpicturePressed", "icongroudpicturePressed.png", &icongroudpicturePressed},
      {"canvasbuttonpressed", "canvasbuttonpressed.png", &canvasbuttonpressed},
      {"keyPicsDown", "keyPicsDown.png", &keyPicsDown},
      {"keyPics", "keyPics.png", &keyPics},
      {"keypreview", "keypreview.png", &keypreview},
      {"keyPicsSmallMask", "keyPicsSmallMask.jpg", &keyPicsSmallMask},
      {"keypreviewMask", "keypreviewMask.jpg", &keypreviewMask},
      {"brushedmetalstripGradient", "brushedmetalstripGradient.jpg", &brushedmetalstripGradient},
      {"arabickalvonameSmallGray", "arabickalvoname-SmallGray.png", &arabickalvonameSmallGray},
      {"keyboardiconsmall", "keyboardiconsmall.png", &keyboardiconsmall},
      {"icon_preferences", "icon_preferences.png", &icon_preferences},
      {"importImage4", "importImage4.png", &importImage4},
      {"arabicKalvoicon80", "arabicKalvoicon80.png", &arabicKalvoicon80},
      {"KeyTextArabic", "KeyTextArabic.png", &KeyTextArabic},
      {"KeyTextLatin", "KeyTextLatin.png", &KeyTextLatin},
      {"arabickavlo90", "arabickavlo90.png", &arabickavlo90},
      {"keyboardmenuimagewitharabic", "keyboardmenuimagewitharabic.png",
       &keyboardmenuimagewitharabic},
      {"keyboardmenuimagewitheng", "keyboardmenuimagewitheng.png", &keyboardmenuimagewitheng},
      {"AI_Icon", "AI_Icon.png", &AI_Icon},
      {"keyboardmenuimagewitharabicPC", "keyboardmenuimagewitharabicPC.png",
       &keyboardmenuimagewitharabicPC},
      {"closebuttonimagepressed", "closebuttonimagepressed.png", &closebuttonimagepressed},
      {"closebuttonimage", "closebuttonimage.png", &closebuttonimage},
      {"closebuttonimagedisabled", "closebuttonimagedisabled.png", &closebuttonimagedisabled},
      {"ClipboardIcon50", "ClipboardIcon50.png", &ClipboardIcon50},
      {"splashScreen", "splashScreen.jpg", &splashScreen},
  };
  return all;
}

void forgetAll() { pictureSlots().clear(); }

}  // namespace StoredPictures
