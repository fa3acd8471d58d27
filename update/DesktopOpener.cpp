#include "update/DesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

class SystemDesktopOpener final : public DesktopOpener {
 public:
  bool open(const QString& path) override {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  }
};

std::shared_ptr<DesktopOpener>& installed() {
  static std::shared_ptr<DesktopOpener> opener = std::make_shared<SystemDesktopOpener>();
  return opener;
}

}  // namespace

namespace Services {

DesktopOpener& desktopOpener() { return *installed(); }

void setDesktopOpener(std::shared_ptr<DesktopOpener> opener) {
  installed() = opener ? std::move(opener) : std::make_shared<SystemDesktopOpener>();
}

}  // namespace Services
