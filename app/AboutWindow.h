#pragma once
// The store edition's About box: the program's name, its version and its icon. A click closes it;
// a click with Control and Option (Mac mode) or with Alt (Windows mode) first shows the credits.
#include <QWidget>

#include "controls/PictureTools.h"

class QLabel;

class AboutWindow : public QWidget {
  Q_OBJECT
 public:
  // The one instance, made when none is open.
  static AboutWindow* instance();

  QLabel* Label1() const { return label1_; }
  QLabel* Label2() const { return label2_; }
  QWidget* Canvas1() const { return canvas1_; }

  void Label2_Open();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  AboutWindow();

  QLabel* label1_;
  QLabel* label2_;
  QWidget* canvas1_;
};
