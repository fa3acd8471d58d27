#include <QLabel>
#include <QMainWindow>

#include <memory>

#include "app/KalvoApplication.h"
#include "controls/DesktopShellService.h"
#include "controls/FileDialogService.h"
#include "controls/MessageBoxService.h"
#include "storage/Globals.h"
#include "storage/MessageService.h"
#include "storage/ShellService.h"

int main(int argc, char** argv) {
  KalvoApplication app(argc, argv);
  Services::setMessageService(std::make_shared<MessageBoxService>());
  Services::setDialogService(std::make_shared<FileDialogService>());
  Services::setShellService(std::make_shared<DesktopShellService>());
  Globals::InitialiseRunGlobals();

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Arabic Kalvo"));
  window.resize(961, 554);
  window.show();
  return app.exec();
}
