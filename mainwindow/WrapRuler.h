#pragma once
// The wrap ruler's state: a 5-pixel mark the user drags along the ruler. Positions are in ruler
// coordinates and kept between 20 and the ruler's width less the right reserve (at least 50, more
// when the typing area needs it to show a letter).
#include <QPoint>
#include <QRect>
#include <cstdint>

struct WrapRuler {
  QRect WrapMarkRect{50, 0, 5, 12};
  int32_t WrapPosition = 0;
  QPoint MousePosition{-1, -1};
  QPoint MouseOffset{0, 0};
  bool DraggingRect = false;  // the last press grabbed the mark
  int RightReserve = MinimumRightReserve;

  static constexpr int MinimumRightReserve = 50;
  static int32_t clamped(int32_t position, int rulerWidth, int rightReserve = MinimumRightReserve);

  // A new ruler of the given height: the mark at 50, no pointer seen.
  void open(int rulerHeight);
  // Moves the mark to the clamped position and returns it.
  int32_t setPosition(int32_t position, int rulerWidth);
  // A press at (x, y): grabs the mark when it was hit.
  void press(int x, int y);
  // A pointer move with the button down: the grabbed mark follows x; returns the position.
  int32_t drag(int x, int rulerWidth);
  // Whether the mark holds the last pointer position (it is then drawn darker).
  bool markHoldsPointer() const { return WrapMarkRect.contains(MousePosition); }
};
