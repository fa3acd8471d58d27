#include "controls/ModalWindowService.h"

namespace Services {
namespace {

class ExecModalWindows final : public ModalWindowService {
 public:
  // exec() guards itself: a window deleted on close ends the loop safely.
  void runModal(QDialog& window) override { window.exec(); }
};

std::shared_ptr<ModalWindowService> installed;

}  // namespace

ModalWindowService& modalWindows() {
  static ExecModalWindows exec;
  return installed ? *installed : exec;
}

void setModalWindowService(std::shared_ptr<ModalWindowService> service) {
  installed = std::move(service);
}

}  // namespace Services
