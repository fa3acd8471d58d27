#pragma once
// Qt widgets have no Open or Close event, so windows and their controls follow one small protocol:
//
//   1. A window creates its controls, then connects to their signals (their `opened()` above all).
//   2. It calls ControlLifecycle::openAll(this): every control that takes part is opened once, in
//      creation order; a control runs its defaults, raises `opened()` to the window, then finishes
//      what depends on the window's settings, in the order its class gives.
//   3. Then the window runs its own Open work.
//   4. In closeEvent, once the close is accepted, the window calls
//   ControlLifecycle::closeAll(this):
//      every opened control runs its close work, once, in creation order. Destructors run none.
#include <QtGlobal>
#include <vector>

class QWidget;

class OpenableControl {
 public:
  OpenableControl();
  virtual ~OpenableControl() = default;
  OpenableControl(const OpenableControl&) = delete;
  OpenableControl& operator=(const OpenableControl&) = delete;

  // Runs the control's open sequence the first time; later calls do nothing.
  void openControl();
  // Runs the control's close work once, and only after it has opened.
  void closeControl();

  bool isOpened() const { return opened_; }
  bool isClosed() const { return closed_; }
  // Rises with every control made in the run: the creation order openAll follows.
  quint64 creationNumber() const { return creationNumber_; }

 protected:
  virtual void openSequence() = 0;
  virtual void closeHook() {}

 private:
  quint64 creationNumber_;
  bool opened_ = false;
  bool closed_ = false;
};

namespace ControlLifecycle {
// The window's controls that take part in the protocol, at any depth, in creation order.
std::vector<OpenableControl*> controlsOf(QWidget* window);
void openAll(QWidget* window);
void closeAll(QWidget* window);
}  // namespace ControlLifecycle
