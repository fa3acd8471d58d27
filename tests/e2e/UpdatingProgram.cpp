// The program as it ships, with its update check pointed at a test's server on 127.0.0.1 and its
// clock some days ahead: how the end-to-end tests meet the weekly check at start-up. With
// --check-at-start it also checks once start-up is done, as the Help menu's check does, which a
// first start does not do by itself.
//   ak_updating_program [--update-server http://127.0.0.1:PORT] [--days-later N] [--check-at-start]
#include <QDateTime>
#include <functional>
#include <memory>

#include "app/DesktopServices.h"
#include "app/KalvoApplication.h"
#include "app/LiveShellServices.h"
#include "app/ShellRun.h"
#include "update/UpdateConfig.h"
#include "update/UpdateEntry.h"

namespace {

QString valueAfter(const QStringList& arguments, const QString& option) {
  const qsizetype at = arguments.indexOf(option);
  return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

}  // namespace

int main(int argc, char** argv) {
  KalvoApplication app(argc, argv);
  installDesktopServices();
  const QStringList arguments = app.arguments();
  UpdateConfig& config = updateConfig();
  config.serverBase = valueAfter(arguments, QStringLiteral("--update-server"));
  config.allowHttp = true;
  config.releaseTarget = VersionFile::ReleaseTarget::Linux;
  const double days = valueAfter(arguments, QStringLiteral("--days-later")).toDouble();
  AppOptions options;
  options.clock = [days] { return double(QDateTime::currentSecsSinceEpoch()) + days * 86400; };
  std::function<void(ArabicKalvoApp&)> configure;
  if (arguments.contains(QStringLiteral("--check-at-start"))) {
    configure = [](ArabicKalvoApp& shell) {
      QObject::connect(&shell, &ArabicKalvoApp::startUpFinished, &shell,
                       [] { UpdateEntry::checkOnRequest(); });
    };
  }
  return runShell(app, std::make_shared<LiveShellServices>(), configure, options);
}
