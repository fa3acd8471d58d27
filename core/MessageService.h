#pragma once
// Every modal message goes through this service, so that the program shows real alerts while
// tests answer them without blocking. The libraries know only the interface; the program
// installs the widget implementation at start-up.
#include <QString>
#include <QStringList>
#include <memory>

namespace Services {

enum class AlertIcon { Caution, Note, Stop };

class MessageService {
 public:
  virtual ~MessageService() = default;
  // A modal alert with one "OK" button.
  virtual void alert(const QString& message, const QString& explanation, AlertIcon icon) = 0;
  // A modal OK/Cancel question: true when OK closed it.
  virtual bool question(const QString& message, const QString& explanation) = 0;
  // A modal choice between the given buttons: the index of the button pressed. defaultIndex is
  // the button Return presses, cancelIndex the one Escape presses (and the answer when the
  // question cannot be asked).
  virtual int choose(const QString& message, const QString& explanation, const QStringList& buttons,
                     int defaultIndex, int cancelIndex) = 0;
};

// The installed service; until one is installed, alerts are only logged and every question is
// answered with Cancel.
MessageService& messages();
void setMessageService(std::shared_ptr<MessageService> service);

}  // namespace Services
