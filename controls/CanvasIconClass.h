#pragma once
// A small three-picture button: normal, pressed and disabled pictures painted at IconX, IconY.
// Push mode (Clickonly) is pressed only while held; otherwise each press flips Value.
#include <QWidget>

#include "controls/ControlLifecycle.h"
#include "controls/PictureTools.h"

class CanvasIconClass : public QWidget, public OpenableControl {
  Q_OBJECT

 public:
  explicit CanvasIconClass(QWidget* parent = nullptr);

  bool Clickonly = false;
  Picture Icon;
  int IconX = 0;
  int IconY = 0;
  bool Value = false;
  bool IconEnabled = false;

  // Null arguments leave that picture as it is. Does not repaint.
  void SetIcons(const Picture& icon, const Picture& pressed, const Picture& disabled);

  const Picture& iconPressed() const { return IconPressed; }
  const Picture& iconDisabled() const { return IconDisabled; }
  // The picture a paint shows now.
  Picture paintedPicture() const;

 signals:
  void Action();
  void opened();

 protected:
  void openSequence() override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Picture IconPressed;
  Picture IconDisabled;
};
