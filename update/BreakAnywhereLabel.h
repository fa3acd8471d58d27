#pragma once
// A label of plain text, several lines, whose lines break between words and, where a word is
// longer than a line (a long path to a file), inside the word: every character of it shows in
// the label's width. Its height for a width is what those lines need.
#include <QLabel>

class BreakAnywhereLabel : public QLabel {
 public:
  using QLabel::QLabel;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Lays the text out `width` pixels wide; draws it when a painter is given. Its height.
  int layOut(int width, QPainter* painter) const;
};
