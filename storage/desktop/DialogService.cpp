#include "storage/desktop/DialogService.h"

namespace Services {
namespace {

class CancellingDialogService final : public DialogService {
 public:
  QString openFile(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&, const QString&,
                   const QString&) override {
    return {};
  }
};

std::shared_ptr<DialogService>& installed() {
  static std::shared_ptr<DialogService> service = std::make_shared<CancellingDialogService>();
  return service;
}

}  // namespace

DialogService& dialogs() { return *installed(); }

void setDialogService(std::shared_ptr<DialogService> service) {
  installed() = service ? std::move(service) : std::make_shared<CancellingDialogService>();
}

}  // namespace Services
