#pragma once
// Every modal window of the program is shown through this service, so that the program runs a
// real modal loop while tests drive the window without blocking. The window is the caller's; the
// call returns once the window has closed (or, for a test double, once the test is done with it).
#include <QDialog>
#include <memory>

namespace Services {

class ModalWindowService {
 public:
  virtual ~ModalWindowService() = default;
  virtual void runModal(QDialog& window) = 0;
};

// The installed service; until one is installed, the window's own modal loop (QDialog::exec).
ModalWindowService& modalWindows();
void setModalWindowService(std::shared_ptr<ModalWindowService> service);

}  // namespace Services
