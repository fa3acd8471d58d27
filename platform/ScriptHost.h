#pragma once
// The scripting host through which the program drives other applications: it compiles and runs a
// script and reads its result, places data on the clipboard under a private type, and opens the
// system's input-source settings. The program asks the installed host; tests install a double.
#include <QByteArray>
#include <QString>
#include <memory>

namespace Platform {

struct ScriptResult {
  bool ran = false;  // compiled and ran to its end
  QString result;    // the script's result as text
  QString error;     // why it did not compile or run
};

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Whether scripts can run here at all (AppleScript exists on Mac OS X only).
  virtual bool runsScripts() const = 0;
  // Compiles the source and runs it; returns when the script has finished.
  virtual ScriptResult compileAndRun(const QString& source) = 0;
  // Takes the clipboard over and leaves on it only the bytes, under the one private type. False
  // when they could not be placed.
  virtual bool placePrivateData(const QString& type, const QByteArray& bytes) = 0;
  // Opens the system's input-source settings. settingsScript is the script a scripting host runs
  // for that; a host without one opens them its own way. False when nothing was opened.
  virtual bool openInputSourceSettings(const QString& settingsScript) = 0;
};

// The installed host; until one is installed, the Linux host serves.
ScriptHost& scriptHost();
void setScriptHost(std::shared_ptr<ScriptHost> host);

}  // namespace Platform
