#pragma once
// Opens a file with its default application, through the desktop. Tests install a double so
// nothing is launched.
#include <QString>
#include <memory>

class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  // True when the desktop accepted the request.
  virtual bool open(const QString& path) = 0;
};

namespace Services {
// The installed opener; the desktop's own until another is installed.
DesktopOpener& desktopOpener();
void setDesktopOpener(std::shared_ptr<DesktopOpener> opener);  // null restores the desktop's
}  // namespace Services
