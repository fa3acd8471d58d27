#include "app/ModalWindows.h"

#include <QDialog>

namespace Services {

int ModalWindows::runModal(QDialog& dialog) { return dialog.exec(); }

namespace {
std::shared_ptr<ModalWindows>& installed() {
  static std::shared_ptr<ModalWindows> service = std::make_shared<ModalWindows>();
  return service;
}
}  // namespace

ModalWindows& modalWindows() { return *installed(); }

void setModalWindows(std::shared_ptr<ModalWindows> service) {
  installed() = service ? std::move(service) : std::make_shared<ModalWindows>();
}

}  // namespace Services
