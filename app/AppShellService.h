#pragma once
// The shell service of the program: the desktop's opener, the reset dialog, and quit requests of
// the storage layer taken through the application's one quit path.
#include "controls/DesktopShellService.h"

class AppShellService : public DesktopShellService {
 public:
  // Queued, so a request made inside a routine takes effect once that routine has returned; the
  // exit code is always 0 on this path.
  void requestQuit(int exitCode) override;
  // The reset dialog of the edition, modal.
  void showResetWindow(bool storeEdition) override;
};
