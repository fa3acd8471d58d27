#pragma once
// A strip that shows a picture as its backdrop, drawn from its top-left corner.
#include <QWidget>

#include "controls/PictureTools.h"

class BackdropCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit BackdropCanvas(QWidget* parent = nullptr) : QWidget(parent) {}

  void setBackdrop(const Picture& picture);
  const Picture& backdrop() const { return backdrop_; }

 signals:
  void opened();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Picture backdrop_;
};
