#pragma once
// The shell service's desktop part: files open in the desktop's default application.
#include "storage/ShellService.h"

class DesktopShellService : public Services::ShellService {
 public:
  bool openWithDesktop(const QString& path) override;
};
