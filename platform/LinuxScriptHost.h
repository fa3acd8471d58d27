#pragma once
// The scripting host on Linux. There is no AppleScript here, so no script runs and the drawing
// application is never found running. The clipboard part is real: the data goes on the system
// clipboard under its private type. The input-source settings open in the desktop's own settings
// program, found on PATH and started with a fixed argument list, without a shell.
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/ScriptHost.h"

namespace Platform {

// Takes the system clipboard over with only the bytes under the type; false when it could not
// (no application object, an empty type, or the clipboard did not take them).
bool placeOnSystemClipboard(const QString& type, const QByteArray& bytes);

struct SettingsProgram {
  QString program;  // absolute path
  QStringList arguments;
};

// The settings program that shows the keyboard's input sources: the one of the current desktop
// (a name of XDG_CURRENT_DESKTOP, which may list several separated by ':') first, then any other
// from the known list, searched in the given folders. None when none is installed.
std::optional<SettingsProgram> findInputSourceSettings(const QStringList& searchFolders,
                                                       const QString& currentDesktop);

class LinuxScriptHost final : public ScriptHost {
 public:
  using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
  // Starts the settings program detached; tests pass a launcher that records instead.
  explicit LinuxScriptHost(Launcher launcher = {});

  bool runsScripts() const override { return false; }
  ScriptResult compileAndRun(const QString& source) override;
  bool placePrivateData(const QString& type, const QByteArray& bytes) override;
  // Searches PATH and reads XDG_CURRENT_DESKTOP at each call.
  bool openInputSourceSettings(const QString& settingsScript) override;

 private:
  Launcher launcher_;
};

}  // namespace Platform
