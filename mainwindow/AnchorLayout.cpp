#include "mainwindow/AnchorLayout.h"

#include <algorithm>

namespace AnchorLayout {
namespace {

// One axis: the start and length of the control in a parent grown by delta.
void axis(int& start, int& length, bool nearEdge, bool farEdge, int delta) {
  if (nearEdge && farEdge) {
    length += delta;
  } else if (farEdge) {
    start += delta;
  }
}

}  // namespace

QRect place(const QRect& placed, const QSize& placedIn, Anchors anchors, const QSize& now) {
  int x = placed.x(), w = placed.width(), y = placed.y(), h = placed.height();
  axis(x, w, anchors.testFlag(Anchor::Left), anchors.testFlag(Anchor::Right),
       now.width() - placedIn.width());
  axis(y, h, anchors.testFlag(Anchor::Top), anchors.testFlag(Anchor::Bottom),
       now.height() - placedIn.height());
  return QRect(x, y, std::max(0, w), std::max(0, h));
}

}  // namespace AnchorLayout

AnchorHelper::Entry* AnchorHelper::find(QWidget* control) {
  for (Entry& e : entries_)
    if (e.control == control) return &e;
  return nullptr;
}

void AnchorHelper::track(QWidget* control, Anchors anchors, const QSize& parentSize) {
  if (Entry* e = find(control)) {
    e->anchors = anchors;
    e->rect = control->geometry();
    e->parentSize = parentSize;
    return;
  }
  entries_.push_back({control, anchors, control->geometry(), parentSize});
}

void AnchorHelper::placed(QWidget* control, const QSize& parentSize) {
  if (Entry* e = find(control)) {
    e->rect = control->geometry();
    e->parentSize = parentSize;
  }
}

void AnchorHelper::apply(const QSize& parentSize) {
  for (Entry& e : entries_) {
    if (!e.control) continue;
    e.control->setGeometry(AnchorLayout::place(e.rect, e.parentSize, e.anchors, parentSize));
  }
}
