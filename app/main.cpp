#include <QLabel>
#include <QMainWindow>

#include <memory>

#include "app/KalvoApplication.h"
#include "controls/FileDialogService.h"
#include "controls/MessageBoxService.h"
#include "storage/Globals.h"
#include "storage/MessageService.h"

int main(int argc, char** argv) {
  KalvoApplication app(argc, argv);
  Services::setMessageService(std::make_shared<MessageBoxService>());
  Services::setDialogService(std::make_shared<FileDialogService>());
  Globals::InitialiseRunGlobals();

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Arabic Kalvo"));
  window.resize(961, 554);
  window.show();
  return app.exec();
}
