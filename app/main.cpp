#include <memory>

#include "app/AppShellService.h"
#include "app/KalvoApplication.h"
#include "app/LiveShellServices.h"
#include "app/ShellRun.h"
#include "controls/FileDialogService.h"
#include "controls/MessageBoxService.h"
#include "core/MessageService.h"
#include "storage/BeepService.h"
#include "storage/DialogService.h"
#include "storage/ShellService.h"

int main(int argc, char** argv) {
  KalvoApplication app(argc, argv);
  Services::setMessageService(std::make_shared<MessageBoxService>());
  Services::setDialogService(std::make_shared<FileDialogService>());
  Services::setShellService(std::make_shared<AppShellService>());
  Services::setBeeper([] { QApplication::beep(); });
  return runShell(app, std::make_shared<LiveShellServices>());
}
