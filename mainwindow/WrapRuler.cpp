#include "mainwindow/WrapRuler.h"

#include <algorithm>

int32_t WrapRuler::clamped(int32_t position, int rulerWidth, int rightReserve) {
  const int32_t last = std::max(20, rulerWidth - std::max(rightReserve, MinimumRightReserve));
  return std::clamp<int32_t>(position, 20, last);
}

void WrapRuler::open(int rulerHeight) {
  WrapMarkRect = QRect(50, 0, 5, rulerHeight);
  MousePosition = QPoint(-1, -1);
  MouseOffset = QPoint(0, 0);
}

int32_t WrapRuler::setPosition(int32_t position, int rulerWidth) {
  WrapPosition = clamped(position, rulerWidth, RightReserve);
  WrapMarkRect.moveLeft(WrapPosition);
  return WrapPosition;
}

void WrapRuler::press(int x, int y) {
  MousePosition = QPoint(x, y);
  DraggingRect = WrapMarkRect.contains(MousePosition);
  MouseOffset = DraggingRect ? QPoint(WrapMarkRect.left() - x, WrapMarkRect.top() - y) : QPoint();
}

int32_t WrapRuler::drag(int x, int rulerWidth) {
  MousePosition = QPoint(x, -1);
  if (DraggingRect) {
    // The mark's corner goes to the pointer, then right by the grab offset; only x is kept, so
    // the mark's top ends at the pointer's -1.
    WrapMarkRect.moveTopLeft(MousePosition);
    WrapMarkRect.translate(MouseOffset.x(), 0);
  }
  WrapPosition = clamped(WrapMarkRect.left(), rulerWidth, RightReserve);
  WrapMarkRect.moveLeft(WrapPosition);
  return WrapPosition;
}
