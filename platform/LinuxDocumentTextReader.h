#pragma once
// The reader of this system: chooses the format from the file's signature and name.
#include "platform/DocumentTextReader.h"

namespace DocumentText {

class LinuxDocumentTextReader final : public DocumentTextReader {
 public:
  // antiwordProgram: the Word 97 converter; empty means "antiword" on the PATH.
  explicit LinuxDocumentTextReader(QString antiwordProgram = QString());
  ReadResult read(const QString& path) override;

 private:
  QString antiwordProgram_;
};

}  // namespace DocumentText
