#include "mainwindow/BackdropCanvas.h"

#include <QPainter>

void BackdropCanvas::setBackdrop(const Picture& picture) {
  backdrop_ = picture;
  update();
}

void BackdropCanvas::paintEvent(QPaintEvent*) {
  if (!PictureTools::usable(backdrop_)) return;
  QPainter p(this);
  const QImage& picture = *backdrop_;
  p.drawImage(0, 0, picture);
  if (!reachesRightEdge_ || width() <= picture.width()) return;
  const QRect lastColumn(picture.width() - 1, 0, 1, picture.height());
  p.drawImage(QRect(picture.width(), 0, width() - picture.width(), picture.height()), picture,
              lastColumn);
}
