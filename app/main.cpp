#include <memory>

#include "app/DesktopServices.h"
#include "app/KalvoApplication.h"
#include "app/LiveShellServices.h"
#include "app/ShellRun.h"

int main(int argc, char** argv) {
  KalvoApplication app(argc, argv);
  installDesktopServices();
  return runShell(app, std::make_shared<LiveShellServices>());
}
