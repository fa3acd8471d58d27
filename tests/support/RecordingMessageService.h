#pragma once
// A message service for tests: records every alert and question, and answers questions from a
// queue the test fills (Cancel when the queue is empty).
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/MessageService.h"

struct RecordedMessage {
  enum class Kind { Alert, Question, Choice } kind;
  QString message;
  QString explanation;
  QStringList buttons;
  Services::AlertIcon icon = Services::AlertIcon::Caution;  // of an alert
};

class RecordingMessageService final : public Services::MessageService {
 public:
  void alert(const QString& message, const QString& explanation, Services::AlertIcon) override;
  bool question(const QString& message, const QString& explanation) override;
  int choose(const QString& message, const QString& explanation, const QStringList& buttons,
             int defaultIndex, int cancelIndex) override;

  // Answers for the next questions: for question(), 1 is OK and 0 Cancel; for choose(), the
  // index of the button (or -1 for the cancel button).
  void queueAnswer(int answer) { answers_.append(answer); }

  QList<RecordedMessage> recorded;
  QStringList texts() const;  // the message text of everything recorded, in order

 private:
  QList<int> answers_;
};

// Installs a fresh recording service for the lifetime of the object.
class ScopedRecordingMessages {
 public:
  ScopedRecordingMessages();
  ~ScopedRecordingMessages();
  RecordingMessageService& operator*() { return *service_; }
  RecordingMessageService* operator->() { return service_.get(); }

 private:
  std::shared_ptr<RecordingMessageService> service_;
};
