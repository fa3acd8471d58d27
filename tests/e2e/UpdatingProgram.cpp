// The program as built, with an update server of the test's own: the address comes from
// AK_TEST_UPDATE_SERVER (plain http on 127.0.0.1), and a check is asked for once start-up is done,
// as the Help menu's check does.
#include <memory>

#include "app/App.h"
#include "app/DesktopServices.h"
#include "app/KalvoApplication.h"
#include "app/LiveShellServices.h"
#include "app/ShellRun.h"
#include "update/UpdateConfig.h"
#include "update/UpdateEntry.h"

int main(int argc, char** argv) {
  KalvoApplication app(argc, argv);
  installDesktopServices();
  UpdateConfig& config = updateConfig();
  config.serverBase = qEnvironmentVariable("AK_TEST_UPDATE_SERVER");
  config.allowHttp = true;
  return runShell(app, std::make_shared<LiveShellServices>(), [](ArabicKalvoApp& shell) {
    QObject::connect(&shell, &ArabicKalvoApp::startUpFinished, &shell,
                     [] { UpdateEntry::checkOnRequest(); });
  });
}
