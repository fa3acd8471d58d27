#include "mainwindow/BackdropCanvas.h"

#include <QPainter>

void BackdropCanvas::setBackdrop(const Picture& picture) {
  backdrop_ = picture;
  update();
}

void BackdropCanvas::paintEvent(QPaintEvent*) {
  if (!PictureTools::usable(backdrop_)) return;
  QPainter p(this);
  p.drawImage(0, 0, *backdrop_);
}
