#include "controls/PictureModule.h"

#include <QPainter>

#include "controls/StoredPictures.h"
#include "core/Errors.h"
#include "core/Globals.h"

namespace PictureModule {

ShadowSet smallShadowSet() {
  return {RightShadowtop(), RightShadowStrip(), BottomShadowLeft(), BottomShadowStrip(),
          cornerShadow()};
}

ShadowSet largeShadowSet() {
  return {RightShadowtop_Big(), RightShadowStrip_Big(), BottomShadowLeft_Big(),
          BottomShadowStrip_Big(), cornerShadow_Big()};
}

void drawShadowFigure(QPainter& painter, int x, int y, int w, int h, const ShadowSet& set) {
  const int s = Errors::requireObject(set.rightTop, "shadow right top end").width();
  const int r = x + w;
  const int b = y + h;
  const QRect square(0, 0, s, s);
  painter.drawImage(r, y, *set.rightTop);
  PictureTools::drawStretched(painter, QRect(r, y + s, s, h - s),
                              Errors::requireObject(set.rightStrip, "right strip"), square);
  painter.drawImage(x, b, Errors::requireObject(set.bottomLeft, "bottom left end"));
  PictureTools::drawStretched(painter, QRect(x + s, b, w - s, s),
                              Errors::requireObject(set.bottomStrip, "bottom strip"), square);
  painter.drawImage(r, b, Errors::requireObject(set.corner, "shadow corner"));
  PictureTools::drawOutline(painter, QRect(x, y, w, h), PageDisplayColour_Boarder);
  painter.setPen(QPen(PageDisplayColour_Boarder, 1));
}

void DrawDropShadow(const Picture& pic, int x, int y, int width, int height, bool smallSet) {
  QImage& target = Errors::requireObject(pic, "picture");
  const ShadowSet set = smallSet ? smallShadowSet() : largeShadowSet();
  QPainter painter(&target);
  drawShadowFigure(painter, x, y, width, height, set);
}

void DrawShadowonGraphics(QPainter& g, int x, int y, int width, int height) {
  try {
    drawShadowFigure(g, x, y, width, height, smallShadowSet());
  } catch (...) {
    Globals::ReportCaught("QV_Drawing_Engine-010");
  }
}

}  // namespace PictureModule
