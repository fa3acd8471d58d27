#pragma once
// The modal show of the shell's own windows (splash, credits, reset dialogs): the program runs the
// dialog's own loop; tests install a double that records the dialog and returns at once.
#include <memory>

class QDialog;

namespace Services {

class ModalWindows {
 public:
  virtual ~ModalWindows() = default;
  // Shows the dialog modally and returns its result once it has closed.
  virtual int runModal(QDialog& dialog);
};

ModalWindows& modalWindows();
// Null puts the program's own show back.
void setModalWindows(std::shared_ptr<ModalWindows> service);

}  // namespace Services
