#pragma once
// The wrap ruler above the typing area. Setting or dragging the mark raises MoveWrapPosition,
// on which the window lays out the typing area and the guide line.
#include "controls/ImageDisplayCanvasClass.h"
#include "mainwindow/WrapRuler.h"

class WrapCanvasClass : public ImageDisplayCanvasClass {
  Q_OBJECT

 public:
  explicit WrapCanvasClass(QWidget* parent = nullptr);

  // Moves the mark (within the ruler's bounds), reports it, and stores the wanted position
  // unchanged under the preference "WrapPosition".
  void SetPosition(int32_t position);
  // After the ruler's width changed: brings the mark back within the bounds and reports where it
  // is, so the typing area is laid out again. The stored "WrapPosition" stays as it is.
  void KeepMarkOnRuler();
  // The mark keeps at least this many pixels from the ruler's right end (50 at the least), and
  // is moved back within when it stood closer.
  void SetRightReserve(int pixels);

  const WrapRuler& ruler() const { return ruler_; }
  // The ruler as drawn now.
  QImage render() const;

 signals:
  void MoveWrapPosition(int position);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Event_Open();

  WrapRuler ruler_;
};

// The one-pixel guide line down the typing area's left edge.
class GuideCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit GuideCanvas(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
