#include "core/MessageService.h"

#include <QtGlobal>

namespace Services {
namespace {

class LoggingMessageService final : public MessageService {
 public:
  void alert(const QString& message, const QString& explanation, AlertIcon) override {
    qInfo("Message: %s %s", qUtf8Printable(message), qUtf8Printable(explanation));
  }
  bool question(const QString& message, const QString& explanation) override {
    qInfo("Question (answered Cancel): %s %s", qUtf8Printable(message),
          qUtf8Printable(explanation));
    return false;
  }
  int choose(const QString& message, const QString& explanation, const QStringList&, int,
             int cancelIndex) override {
    qInfo("Choice (answered Cancel): %s %s", qUtf8Printable(message), qUtf8Printable(explanation));
    return cancelIndex;
  }
};

std::shared_ptr<MessageService>& installed() {
  static std::shared_ptr<MessageService> service = std::make_shared<LoggingMessageService>();
  return service;
}

}  // namespace

MessageService& messages() { return *installed(); }

void setMessageService(std::shared_ptr<MessageService> service) {
  installed() = service ? std::move(service) : std::make_shared<LoggingMessageService>();
}

}  // namespace Services
