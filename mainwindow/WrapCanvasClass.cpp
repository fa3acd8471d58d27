#include "mainwindow/WrapCanvasClass.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/PictureModule.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/settings/JobGlobals.h"

WrapCanvasClass::WrapCanvasClass(QWidget* parent) : ImageDisplayCanvasClass(parent) {
  // The ruler's own Open runs before the window hears of it.
  connect(this, &ImageDisplayCanvasClass::opened, this, &WrapCanvasClass::Event_Open);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void WrapCanvasClass::Event_Open() { ruler_.open(height()); }

void WrapCanvasClass::SetPosition(int32_t position) {
  emit MoveWrapPosition(ruler_.setPosition(position, width()));
  Errors::requireObject(JobGlobals::Preferences, "Preferences")
      .set(QStringLiteral("WrapPosition"), position);
  update();
}

void WrapCanvasClass::KeepMarkOnRuler() {
  emit MoveWrapPosition(ruler_.setPosition(ruler_.WrapPosition, width()));
  update();
}

void WrapCanvasClass::SetRightReserve(int pixels) {
  const int reserve = std::max(pixels, WrapRuler::MinimumRightReserve);
  if (reserve == ruler_.RightReserve) return;
  ruler_.RightReserve = reserve;
  if (ruler_.WrapPosition != WrapRuler::clamped(ruler_.WrapPosition, width(), reserve))
    KeepMarkOnRuler();
}

void WrapCanvasClass::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  ruler_.press(at.x(), at.y());
  update();
  event->accept();
}

void WrapCanvasClass::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton) return;
  try {
    emit MoveWrapPosition(ruler_.drag(event->position().toPoint().x(), width()));
  } catch (...) {
    Globals::ReportCaught("Critical Error");
  }
  update();
}

QImage WrapCanvasClass::render() const {
  auto picture =
      std::make_shared<QImage>(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  picture->fill(QColor(200, 200, 200));
  {
    QPainter p(picture.get());
    p.fillRect(ruler_.WrapMarkRect,
               ruler_.markHoldsPointer() ? QColor(120, 120, 120) : QColor(150, 150, 150));
  }
  // The shadow's rectangle lies above the ruler: what shows is its lower edge along the top.
  try {
    PictureModule::DrawDropShadow(picture, -16, -8, picture->width() + 32, 2, true);
  } catch (...) {
    // Without its shadow pieces the ruler is still usable.
  }
  return *picture;
}

void WrapCanvasClass::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, render());
}

GuideCanvas::GuideCanvas(QWidget* parent) : QWidget(parent) {}

void GuideCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor(230, 230, 230));
  p.drawLine(0, 0, 0, height());
}
