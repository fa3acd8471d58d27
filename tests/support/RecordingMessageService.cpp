#include "tests/support/RecordingMessageService.h"

void RecordingMessageService::alert(const QString& message, const QString& explanation,
                                    Services::AlertIcon icon) {
  recorded.append({RecordedMessage::Kind::Alert, message, explanation, {}, icon});
}

bool RecordingMessageService::question(const QString& message, const QString& explanation) {
  recorded.append({RecordedMessage::Kind::Question, message, explanation, {}});
  return !answers_.isEmpty() && answers_.takeFirst() == 1;
}

int RecordingMessageService::choose(const QString& message, const QString& explanation,
                                    const QStringList& buttons, int, int cancelIndex) {
  recorded.append({RecordedMessage::Kind::Choice, message, explanation, buttons});
  if (answers_.isEmpty()) return cancelIndex;
  const int answer = answers_.takeFirst();
  return answer < 0 ? cancelIndex : answer;
}

QStringList RecordingMessageService::texts() const {
  QStringList out;
  for (const auto& m : recorded) out << m.message;
  return out;
}

ScopedRecordingMessages::ScopedRecordingMessages()
    : service_(std::make_shared<RecordingMessageService>()) {
  Services::setMessageService(service_);
}

ScopedRecordingMessages::~ScopedRecordingMessages() { Services::setMessageService(nullptr); }
