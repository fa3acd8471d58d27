#include "controls/ControlLifecycle.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace {
quint64 nextCreationNumber = 0;
}

OpenableControl::OpenableControl() : creationNumber_(++nextCreationNumber) {}

void OpenableControl::openControl() {
  if (opened_) return;
  opened_ = true;
  openSequence();
}

void OpenableControl::closeControl() {
  if (!opened_ || closed_) return;
  closed_ = true;
  closeHook();
}

namespace ControlLifecycle {

std::vector<OpenableControl*> controlsOf(QWidget* window) {
  std::vector<OpenableControl*> found;
  if (!window) return found;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (auto* control = dynamic_cast<OpenableControl*>(child)) found.push_back(control);
  }
  std::sort(found.begin(), found.end(), [](const OpenableControl* a, const OpenableControl* b) {
    return a->creationNumber() < b->creationNumber();
  });
  return found;
}

namespace {
// A window's handler may delete a control while the others are still to be visited.
template <class Step>
void visit(QWidget* window, Step step) {
  std::vector<std::pair<QPointer<QWidget>, OpenableControl*>> order;
  for (OpenableControl* control : controlsOf(window))
    order.emplace_back(dynamic_cast<QWidget*>(control), control);
  for (auto& [widget, control] : order)
    if (widget) step(control);
}
}  // namespace

void openAll(QWidget* window) {
  visit(window, [](OpenableControl* c) { c->openControl(); });
}

void closeAll(QWidget* window) {
  visit(window, [](OpenableControl* c) { c->closeControl(); });
}

}  // namespace ControlLifecycle
