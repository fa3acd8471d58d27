#include "controls/ImageDisplayCanvasClass.h"

#include <QPainter>
#include <cmath>

#include "controls/PictureModule.h"

namespace {
const QColor BlankGround(191, 191, 191);
const QColor WhiteGround(255, 255, 255);
const QColor GreyGround(200, 200, 200);

int pixels(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

PreviewGeometry previewGeometry(int w, int h, int pw, int ph, int borders) {
  PreviewGeometry g;
  if (pw <= 0 || ph <= 0) return g;  // no scale exists for an empty picture
  g.valid = true;
  g.ratio = std::max(0.0, std::min(double(w - borders) / pw, double(h - borders) / ph));
  g.width = pixels(pw * g.ratio);
  g.height = pixels(ph * g.ratio);
  g.x = pixels((w - borders - g.width) / 2.0 + borders / 2.0);
  g.y = pixels((h - borders - g.height) / 2.0 + borders / 2.0);
  return g;
}

ImageDisplayCanvasClass::ImageDisplayCanvasClass(QWidget* parent) : QWidget(parent) {}

void ImageDisplayCanvasClass::openSequence() {
  ZoomFactor = 1.0;
  Boarders = 16;
  emit opened();
}

void ImageDisplayCanvasClass::setBackdrop(const Picture& picture) {
  backdrop_ = picture;
  update();
}

void ImageDisplayCanvasClass::paintEvent(QPaintEvent*) {
  if (!PictureTools::usable(backdrop_)) return;
  QPainter p(this);
  p.drawImage(0, 0, *backdrop_);
}

void ImageDisplayCanvasClass::MakeBlank() { MakeBlank(false); }

void ImageDisplayCanvasClass::MakeBlank(bool shadow) {
  Picture page = PictureTools::newPicture(width(), height());
  if (!page) return setBackdrop(nullptr);
  if (!TransparentGround) page->fill(BlankGround);
  if (shadow) PictureModule::DrawDropShadow(page, -16, -16, width() + 32, 16, false);
  setBackdrop(page);
}

void ImageDisplayCanvasClass::edgeShadows(const Picture& target) {
  PictureModule::DrawDropShadow(target, -8, -8, 8, height() + 16, false);
  PictureModule::DrawDropShadow(target, -16, -8, width() + 32, 8, false);
}

void ImageDisplayCanvasClass::MakePreview(const Picture& p, bool b1, bool b2, bool b3, bool b4,
                                          bool b5) {
  // A picture of zero size is no picture: it has no scale.
  if (!PictureTools::usable(p)) return MakeBlank();
  const int W = width();
  const int H = height();
  if (!b4) Boarders = 0;
  const PreviewGeometry g = previewGeometry(W, H, p->width(), p->height(), Boarders);
  PreviewRatio = g.ratio;
  Picwidth = g.width;
  PicHeight = g.height;
  PreviewX = g.x;
  PreviewY = g.y;
  const QRect previewRect(PreviewX, PreviewY, Picwidth, PicHeight);

  Picture page = PictureTools::newPicture(W, H);
  if (!page) return setBackdrop(nullptr);
  if (!TransparentGround) page->fill(b2 ? WhiteGround : GreyGround);
  if (b5) {
    if (b3) edgeShadows(page);
    // A zoom of 0 or less has no part to show: the whole picture is taken.
    const double zoom = ZoomFactor > 0 ? ZoomFactor : 1.0;
    const QRect source(0, 0, pixels(p->width() / zoom), pixels(p->height() / zoom));
    QPainter painter(page.get());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PictureTools::drawStretched(painter, previewRect, *p, source);
  } else {
    {
      QPainter painter(page.get());
      painter.drawImage(0, 0, *p);
    }
    if (b3) edgeShadows(page);
  }

  QImage mask;
  if (TransparentGround) {
    mask = QImage(W, H, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter m(&mask);
    m.fillRect(previewRect, Qt::black);
  }
  if (b1) {
    PictureModule::DrawDropShadow(page, PreviewX, PreviewY, Picwidth, PicHeight, false);
    if (TransparentGround) {
      QPainter m(&mask);
      PictureModule::DrawShadowonGraphics(m, PreviewX, PreviewY, Picwidth, PicHeight);
    }
  }
  if (TransparentGround) PictureTools::applyGreyMask(*page, mask);
  setBackdrop(page);
}
