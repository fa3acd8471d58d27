#pragma once
// The program's message service: real modal message boxes.
#include "core/MessageService.h"

class MessageBoxService final : public Services::MessageService {
 public:
  void alert(const QString& message, const QString& explanation, Services::AlertIcon icon) override;
  bool question(const QString& message, const QString& explanation) override;
  int choose(const QString& message, const QString& explanation, const QStringList& buttons,
             int defaultIndex, int cancelIndex) override;
};
