#pragma once
// What the storage layer asks of the windows and the application shell, which it cannot link:
// the colour set, the reset dialog, the progress notice, the quit request and the desktop's
// default viewer. The program installs an implementation at start-up; tests install a recorder.
#include <QString>
#include <memory>

namespace Services {

class ShellService {
 public:
  virtual ~ShellService() = default;
  // The fixed colours of the drawing helpers (Globals::WindowsGroundColor is set before this).
  virtual void createColors() {}
  // Shows the reset dialog modally; storeEdition picks the store edition's twin.
  virtual void showResetWindow(bool storeEdition);
  // Closes the progress notice when it is open.
  virtual void closeProgressNotice() {}
  // The program's normal quit with this exit code, once the event loop runs.
  virtual void requestQuit(int exitCode);
  // Opens the file with the application the desktop associates with it; false when none is
  // associated or it could not be started.
  virtual bool openWithDesktop(const QString& path);
};

// The installed service; until one is installed the defaults above apply (no colours, no dialog,
// a queued quit, nothing opened).
ShellService& shell();
void setShellService(std::shared_ptr<ShellService> service);

}  // namespace Services
