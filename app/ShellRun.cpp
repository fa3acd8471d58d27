#include "app/ShellRun.h"

#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include "app/App.h"
#include "app/AppMenuCommands.h"
#include "app/KalvoApplication.h"
#include "core/FileTypes.h"
#include "storage/settings/DatabaseGlobal.h"

QStringList launchDocumentsFrom(const QStringList& arguments) {
  QStringList documents;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument.isEmpty() || argument.startsWith(u'-')) continue;
    const QUrl url(argument);
    if (url.isLocalFile()) {
      documents << QFileInfo(url.toLocalFile()).absoluteFilePath();
    } else if (url.scheme().isEmpty() || argument.startsWith(u'/')) {
      documents << QFileInfo(argument).absoluteFilePath();
    }
  }
  return documents;
}

int runShell(KalvoApplication& application, std::shared_ptr<ShellServices> services,
             const std::function<void(ArabicKalvoApp&)>& configure, AppOptions options) {
  // The splash is the only window for a while; closing it must not end the run.
  application.setQuitOnLastWindowClosed(false);
  FileTypes::arabickalvodocument();
  FileTypes::Text_Format_Documents();

  ArabicKalvoApp shell(std::move(services), std::move(options));
  registerApp(&shell);
  // The menu bar comes with the application object, its handlers before the first event.
  AppMenuCommands::installApplicationMenus();
  shell.setLaunchDocuments(launchDocumentsFrom(application.arguments()));
  QObject::connect(&application, &QCoreApplication::aboutToQuit, &shell,
                   [&shell] { shell.finishQuit(); });
  if (configure) configure(shell);

  QTimer::singleShot(0, &shell, &ArabicKalvoApp::Event_Open);
  const int code = application.exec();
  registerApp(nullptr);
  // The module globals go in order once the event loop has ended.
  DatabaseGlobal::ReleaseDatabaseGlobals();
  // A run that could not start says so in its exit code too.
  return shell.exitCode() != 0 ? shell.exitCode() : code;
}
