#include "update/BreakAnywhereLabel.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

int BreakAnywhereLabel::layOut(int width, QPainter* painter) const {
  const QRect area = contentsRect();
  QTextOption option(alignment());
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  qreal top = 0;
  for (const QString& paragraph : text().split(u'\n')) {
    QTextLayout layout(paragraph, font());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      line.setPosition(QPointF(0, top));
      top += line.height();
    }
    layout.endLayout();
    if (painter) layout.draw(painter, area.topLeft());
  }
  return int(std::ceil(top));
}

int BreakAnywhereLabel::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  return layOut(width - margins.left() - margins.right(), nullptr) + margins.top() +
         margins.bottom();
}

QSize BreakAnywhereLabel::sizeHint() const {
  const int width = std::max(QLabel::sizeHint().width(), 1);
  return QSize(width, heightForWidth(width));
}

QSize BreakAnywhereLabel::minimumSizeHint() const { return QSize(1, heightForWidth(1)); }

void BreakAnywhereLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  layOut(contentsRect().width(), &painter);
}
