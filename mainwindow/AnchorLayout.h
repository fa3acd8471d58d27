#pragma once
// Qt layouts would not keep the window's pixel arithmetic (the typing area at the wrap position,
// the guide three pixels left of it), so the window places its controls itself: each control
// keeps the distance to the edges it is anchored to, measured when it was last placed.
#include <QFlags>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

enum class Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Anchors, Anchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors)

namespace AnchorLayout {

// Where a control placed at `placed` while its parent was `placedIn` lies in a parent of `now`.
// Anchored left and right it stretches; right only, it moves with the right edge; otherwise it
// keeps its left edge (the same holds vertically).
QRect place(const QRect& placed, const QSize& placedIn, Anchors anchors, const QSize& now);

}  // namespace AnchorLayout

class AnchorHelper {
 public:
  // Follows the control from its present geometry in a parent of parentSize.
  void track(QWidget* control, Anchors anchors, const QSize& parentSize);
  // The control was moved by code: its distances are measured again.
  void placed(QWidget* control, const QSize& parentSize);
  // Places every control for a parent of the new size.
  void apply(const QSize& parentSize);

 private:
  struct Entry {
    QPointer<QWidget> control;
    Anchors anchors;
    QRect rect;
    QSize parentSize;
  };
  Entry* find(QWidget* control);
  std::vector<Entry> entries_;
};
