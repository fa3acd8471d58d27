/*
 * Keeps the message service behind Services::messages() in a ServiceSlot. Until setMessageService
 * installs one, or after null is installed, a LoggingMessageService stands in. It writes each
 * alert, question and choice to the log with qInfo, answers every question false and every choice
 * with its cancelIndex, so nothing blocks.
 */
#include "core/MessageService.h"

#include <QtGlobal>

#include "core/ServiceSlot.h"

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

using Installed = ServiceSlot<MessageService, LoggingMessageService>;

}  // namespace

MessageService& messages() { return Installed::get(); }

void setMessageService(std::shared_ptr<MessageService> service) {
  Installed::set(std::move(service));
}

}  // namespace Services
