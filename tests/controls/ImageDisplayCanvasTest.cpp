#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "controls/ColorModule.h"
#include "controls/ImageDisplayCanvasClass.h"

TEST(PreviewGeometryRules, FitCentreAndBorderTable) {
  struct Case {
    int w, h, pw, ph, borders;
    double ratio;
    QRect rect;
  };
  const Case cases[] = {
      {400, 300, 800, 400, 16, 0.48, {8, 54, 384, 192}},
      {400, 300, 800, 400, 0, 0.5, {0, 50, 400, 200}},
      {400, 300, 100, 50, 16, 3.84, {8, 54, 384, 192}},
      {400, 300, 300, 600, 16, 284.0 / 600, {129, 8, 142, 284}},
      {10, 10, 100, 50, 16, 0.0, {5, 5, 0, 0}},  // no room inside the border
  };
  for (const Case& c : cases) {
    const PreviewGeometry g = previewGeometry(c.w, c.h, c.pw, c.ph, c.borders);
    ASSERT_TRUE(g.valid);
    EXPECT_DOUBLE_EQ(g.ratio, c.ratio) << c.pw << "x" << c.ph;
    EXPECT_EQ(QRect(g.x, g.y, g.width, g.height), c.rect) << c.pw << "x" << c.ph;
  }
  EXPECT_FALSE(previewGeometry(400, 300, 0, 50, 16).valid);
  EXPECT_FALSE(previewGeometry(400, 300, 50, 0, 16).valid);
}

class ImageCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    ColorModule::CreateColors();
    canvas.resize(400, 300);
    canvas.Boarders = 3;
    canvas.openControl();
  }
  // 800 x 400: red left half of the top half, blue elsewhere.
  static Picture quarters() {
    Picture p = PictureTools::newPicture(800, 400);
    p->fill(Qt::blue);
    QImage& img = *p;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 400; ++x) img.setPixel(x, y, qRgb(255, 0, 0));
    return p;
  }
  ScopedResources res;  // the shadow pieces come from the build's artwork unless a test adds them
  ImageDisplayCanvasClass canvas;
};

TEST_F(ImageCanvas, OpenSetsItsDefaultsWhateverTheControlWasMadeWith) {
  EXPECT_EQ(canvas.Boarders, 16);
  EXPECT_DOUBLE_EQ(canvas.ZoomFactor, 1.0);
}

TEST_F(ImageCanvas, PreviewFillsItsRectangleAndZeroBordersStay) {
  canvas.MakePreview(quarters(), false, true, false, true, true);
  EXPECT_EQ(QRect(canvas.PreviewX, canvas.PreviewY, canvas.picWidth(), canvas.picHeight()),
            QRect(8, 54, 384, 192));
  const QImage& page = *canvas.backdrop();
  EXPECT_EQ(page.pixel(7, 100), qRgb(255, 255, 255));  // white ground left of the preview
  EXPECT_EQ(page.pixel(10, 60), qRgb(255, 0, 0));      // top-left quarter
  EXPECT_EQ(page.pixel(380, 240), qRgb(0, 0, 255));
  canvas.MakePreview(quarters(), false, false, false, false, true);
  EXPECT_EQ(canvas.Boarders, 0);
  EXPECT_DOUBLE_EQ(canvas.PreviewRatio, 0.5);
  EXPECT_EQ(canvas.backdrop()->pixel(5, 45), qRgb(200, 200, 200));  // grey ground
  canvas.MakePreview(quarters(), false, false, false, true, true);
  EXPECT_EQ(canvas.Boarders, 0);
  EXPECT_EQ(QRect(canvas.PreviewX, canvas.PreviewY, canvas.picWidth(), canvas.picHeight()),
            QRect(0, 50, 400, 200));
}

TEST_F(ImageCanvas, ZoomTwoShowsTheTopLeftPartOfThePicture) {
  canvas.ZoomFactor = 2;
  canvas.MakePreview(quarters(), false, true, false, true, true);
  const QImage& page = *canvas.backdrop();
  for (QPoint at : {QPoint(9, 55), QPoint(390, 55), QPoint(9, 244), QPoint(390, 244)})
    EXPECT_EQ(page.pixel(at), qRgb(255, 0, 0)) << at.x() << "," << at.y();
}

TEST_F(ImageCanvas, NullOrEmptyPictureGivesTheBlankPage) {
  const Picture empty = std::make_shared<QImage>();
  for (const Picture& p : {Picture(), empty}) {
    canvas.MakePreview(p, true, true, true, true, true);
    ASSERT_TRUE(canvas.backdrop());
    EXPECT_EQ(canvas.backdrop()->pixel(200, 150), qRgb(191, 191, 191));
  }
}

TEST_F(ImageCanvas, BlankPageWithShadowDarkensOnlyTheTopEdge) {
  res.putPicture("RightShadowtop_Big.png", 8, 8, QColor(0, 0, 0));
  res.putPicture("RightShadowStrip_Big.png", 8, 8, QColor(0, 0, 0));
  res.putPicture("BottomShadowLeft_Big.png", 8, 8, QColor(0, 0, 0));
  res.putPicture("BottomShadowStrip_Big.png", 8, 8, QColor(0, 0, 0));
  res.putPicture("cornerShadow_Big.png", 8, 8, QColor(0, 0, 0));
  canvas.MakeBlank(true);
  const QImage& page = *canvas.backdrop();
  EXPECT_EQ(page.pixel(200, 0), qRgb(0, 0, 0));
  EXPECT_EQ(page.pixel(200, 7), qRgb(0, 0, 0));
  EXPECT_EQ(page.pixel(200, 8), qRgb(191, 191, 191));
}

TEST_F(ImageCanvas, TransparentGroundShowsOnlyThePreviewRectangle) {
  canvas.TransparentGround = true;
  canvas.MakePreview(quarters(), false, true, false, true, true);
  const QImage& page = *canvas.backdrop();
  EXPECT_EQ(qAlpha(page.pixel(3, 3)), 0);
  EXPECT_EQ(qAlpha(page.pixel(100, 100)), 255);
}
