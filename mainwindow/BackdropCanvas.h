#pragma once
// A strip that shows a picture as its backdrop, drawn from its top-left corner. A strip made to
// reach its right edge carries the picture's last column on where the window is wider than the
// picture.
#include <QWidget>

#include "controls/PictureTools.h"

class BackdropCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit BackdropCanvas(QWidget* parent = nullptr) : QWidget(parent) {}

  void setBackdrop(const Picture& picture);
  const Picture& backdrop() const { return backdrop_; }
  void setReachesRightEdge(bool reaches) { reachesRightEdge_ = reaches; }

 signals:
  void opened();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Picture backdrop_;
  bool reachesRightEdge_ = false;
};
