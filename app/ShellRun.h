#pragma once
// The entry chain after the Qt application exists: file types, the application object, the
// documents of the command line, then the launch once the event loop runs.
#include <QStringList>
#include <functional>
#include <memory>

#include "app/App.h"

class KalvoApplication;

// The documents named on a command line (the .desktop file passes them as %F): absolute paths,
// file URLs turned into paths, options left out.
QStringList launchDocumentsFrom(const QStringList& arguments);

// Runs the program until it quits and returns the exit code. configure sees the application
// object before the event loop starts; options are the application object's (tests move its
// clock).
int runShell(KalvoApplication& application, std::shared_ptr<ShellServices> services,
             const std::function<void(ArabicKalvoApp&)>& configure = {}, AppOptions options = {});
