#include "controls/CanvasIconClass.h"

#include <QMouseEvent>
#include <QPainter>

CanvasIconClass::CanvasIconClass(QWidget* parent) : QWidget(parent) {}

void CanvasIconClass::openSequence() {
  Icon = PictureTools::newPicture(width(), height());
  IconPressed = PictureTools::newPicture(width(), height());
  IconEnabled = true;
  emit opened();
}

void CanvasIconClass::SetIcons(const Picture& icon, const Picture& pressed,
                               const Picture& disabled) {
  if (icon) Icon = icon;
  if (pressed) IconPressed = pressed;
  if (disabled) IconDisabled = disabled;
}

Picture CanvasIconClass::paintedPicture() const {
  if (!IconEnabled) return IconDisabled;
  return Value ? IconPressed : Icon;
}

void CanvasIconClass::paintEvent(QPaintEvent*) {
  const Picture shown = paintedPicture();
  if (!PictureTools::usable(shown)) return;
  QPainter p(this);
  p.drawImage(IconX, IconY, *shown);
}

void CanvasIconClass::mousePressEvent(QMouseEvent* event) {
  Value = Clickonly ? true : !Value;
  repaint();  // the pressed picture is on screen while Action runs
  event->accept();
}

void CanvasIconClass::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (at.x() > 0 && at.x() < width() && at.y() > 0 && at.y() < height() && isEnabled())
    emit Action();
  if (Clickonly) {
    Value = false;
    repaint();
  }
}
