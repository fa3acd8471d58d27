// The program as it ships, with its update check pointed at a test's server on 127.0.0.1 and its
// clock some days ahead: how the end-to-end tests meet the weekly check at start-up.
//   ak_updating_program [--update-server http://127.0.0.1:PORT] [--days-later N]
#include <QDateTime>
#include <memory>

#include "app/DesktopServices.h"
#include "app/KalvoApplication.h"
#include "app/LiveShellServices.h"
#include "app/ShellRun.h"
#include "update/UpdateConfig.h"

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
  return runShell(app, std::make_shared<LiveShellServices>(), {}, options);
}
