#pragma once
// The shell service's desktop part: the colour set of the drawing helpers, and files opened in the
// application the desktop associates with them.
#include "storage/desktop/ShellService.h"

class DesktopShellService : public Services::ShellService {
 public:
  void createColors() override;
  bool openWithDesktop(const QString& path) override;
};
