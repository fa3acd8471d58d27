#include "app/DesktopServices.h"

#include <QApplication>
#include <memory>

#include "app/AppShellService.h"
#include "controls/FileDialogService.h"
#include "controls/MessageBoxService.h"
#include "core/MessageService.h"
#include "storage/desktop/BeepService.h"
#include "storage/desktop/DialogService.h"
#include "storage/desktop/ShellService.h"

void installDesktopServices() {
  Services::setMessageService(std::make_shared<MessageBoxService>());
  Services::setDialogService(std::make_shared<FileDialogService>());
  Services::setShellService(std::make_shared<AppShellService>());
  Services::setBeeper([] { QApplication::beep(); });
}
