#include "app/PictureCanvas.h"

#include <QPainter>

PictureCanvas::PictureCanvas(QWidget* parent, Source picture) : QWidget(parent), source_(picture) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (const Picture backdrop = picture()) painter.drawImage(0, 0, *backdrop);
}
