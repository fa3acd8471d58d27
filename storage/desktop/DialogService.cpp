/*
 * Hands out the installed file-dialog service through a ServiceSlot whose fallback,
 * CancellingDialogService, answers every open and save with an empty path, which callers take as a
 * cancel.
 */
#include "storage/desktop/DialogService.h"

#include "core/ServiceSlot.h"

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

using Installed = ServiceSlot<DialogService, CancellingDialogService>;

}  // namespace

DialogService& dialogs() { return Installed::get(); }

void setDialogService(std::shared_ptr<DialogService> service) {
  Installed::set(std::move(service));
}

}  // namespace Services
