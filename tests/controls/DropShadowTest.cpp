#include <gtest/gtest.h>

#include <QPainter>

#include "ResourceFixture.h"
#include "controls/ColorModule.h"
#include "controls/PictureModule.h"
#include "core/Errors.h"
#include "core/Globals.h"

namespace {

// Fixture pieces of one grey level each, so a probe tells which piece covers a pixel. A piece of
// grey g is masked to opacity (255 - g) / 255; over white it shows g * (510 - g) / 255.
struct PieceGreys {
  int rightTop = 0, rightStrip = 40, bottomLeft = 80, bottomStrip = 120, corner = 160;
};
int overWhite(int g) { return g * (510 - g) / 255; }

void putSet(const ScopedResources& res, int s, const QString& suffix, const PieceGreys& g = {}) {
  auto grey = [](int v) { return QColor(v, v, v); };
  res.putPicture("RightShadowtop" + suffix + ".png", s, s, grey(g.rightTop));
  res.putPicture("RightShadowStrip" + suffix + ".png", s, s, grey(g.rightStrip));
  res.putPicture("BottomShadowLeft" + suffix + ".png", s, s, grey(g.bottomLeft));
  res.putPicture("BottomShadowStrip" + suffix + ".png", s, s, grey(g.bottomStrip));
  res.putPicture("cornerShadow" + suffix + ".png", s, s, grey(g.corner));
}

Picture whitePage(int w, int h) {
  Picture p = PictureTools::newPicture(w, h);
  p->fill(Qt::white);
  return p;
}

struct Probe {
  int x, y, grey;
  const char* what;
};

void expectProbes(const QImage& img, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_NEAR(greyAt(img, p.x, p.y), p.grey, 2) << "at " << p.x << "," << p.y;
  }
}

}  // namespace

class DropShadow : public ::testing::Test {
 protected:
  void SetUp() override { ColorModule::CreateColors(); }
  ScopedResources res;
};

// The rectangle 10, 10, 100, 60 with a thickness of 8.
TEST_F(DropShadow, FigureOfTheTenTenHundredSixtyRectangle) {
  putSet(res, 8, "_Big");
  const Picture page = whitePage(140, 100);
  PictureModule::DrawDropShadow(page, 10, 10, 100, 60, false);
  const PieceGreys g;
  expectProbes(*page, {
                          {10, 10, 115, "frame top-left"},
                          {109, 10, 115, "frame top-right"},
                          {10, 69, 115, "frame bottom-left"},
                          {109, 69, 115, "frame bottom-right"},
                          {11, 11, 255, "inside the frame"},
                          {108, 68, 255, "inside the frame"},
                          {110, 10, overWhite(g.rightTop), "right top end starts at r, y"},
                          {117, 17, overWhite(g.rightTop), "right top end is s x s"},
                          {110, 18, overWhite(g.rightStrip), "right strip from y + s"},
                          {117, 69, overWhite(g.rightStrip), "right strip to b - 1"},
                          {10, 70, overWhite(g.bottomLeft), "bottom left end at x, b"},
                          {17, 77, overWhite(g.bottomLeft), "bottom left end is s x s"},
                          {18, 70, overWhite(g.bottomStrip), "bottom strip from x + s"},
                          {109, 77, overWhite(g.bottomStrip), "bottom strip to r - 1"},
                          {110, 70, overWhite(g.corner), "corner at r, b"},
                          {117, 77, overWhite(g.corner), "corner is s x s"},
                          {118, 40, 255, "nothing right of the shadow"},
                          {60, 78, 255, "nothing below the shadow"},
                          {9, 40, 255, "nothing left of the rectangle"},
                          {60, 9, 255, "nothing above the rectangle"},
                      });
}

TEST_F(DropShadow, SmallSetFollowsItsOwnThicknessOnAnySurface) {
  putSet(res, 8, "_Big");
  putSet(res, 4, "");
  const Picture page = whitePage(140, 100);
  QPainter painter(page.get());
  PictureModule::DrawShadowonGraphics(painter, 10, 10, 100, 60);
  painter.end();
  const PieceGreys g;
  expectProbes(*page, {
                          {113, 13, overWhite(g.rightTop), "small right top end"},
                          {113, 14, overWhite(g.rightStrip), "small strip from y + 4"},
                          {114, 40, 255, "small shadow is 4 wide"},
                          {10, 69, 115, "frame"},
                      });
}

// A 2-pixel-high rectangle under a thicker shadow: the right strip has a negative height and
// must draw nothing (Qt would draw it flipped, below the right top end). The corner is clear
// here so that it hides nothing.
TEST_F(DropShadow, StretchWithNoRoomDrawsNothing) {
  PieceGreys clearCorner;
  clearCorner.corner = 255;
  putSet(res, 8, "", clearCorner);
  const Picture page = whitePage(60, 30);
  QPainter painter(page.get());
  PictureModule::DrawShadowonGraphics(painter, 10, 10, 30, 2);
  painter.end();
  const PieceGreys g;
  for (int y = 10; y < 18; ++y) EXPECT_NEAR(greyAt(*page, 43, y), overWhite(g.rightTop), 2) << y;
  for (int y = 18; y < 30; ++y) EXPECT_EQ(greyAt(*page, 43, y), 255) << y;
}

TEST_F(DropShadow, MissingPiecesFailToTheCallerOrAreReported) {
  const Picture page = whitePage(20, 20);
  EXPECT_THROW(PictureModule::DrawDropShadow(page, 1, 1, 5, 5, false), NilObjectError);
  EXPECT_THROW(PictureModule::DrawDropShadow(nullptr, 1, 1, 5, 5, false), NilObjectError);
  QPainter painter(page.get());
  Globals::CurrentExceptonNo.clear();
  PictureModule::DrawShadowonGraphics(painter, 1, 1, 5, 5);
  EXPECT_EQ(Globals::CurrentExceptonNo, "QV_Drawing_Engine-010");
  EXPECT_EQ(greyAt(*page, 1, 1), 255);  // nothing was drawn, not even the frame
}
