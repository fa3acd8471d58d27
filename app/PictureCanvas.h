#pragma once
// A canvas that shows a stored picture at its own size as its backdrop and draws nothing else. It
// takes no focus and leaves clicks to its window.
#include <QWidget>

#include "controls/PictureTools.h"

class PictureCanvas : public QWidget {
 public:
  using Source = Picture (*)();
  PictureCanvas(QWidget* parent, Source picture);
  Picture picture() const { return source_ ? source_() : nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Source source_;
};
