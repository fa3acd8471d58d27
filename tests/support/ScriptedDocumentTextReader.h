#pragma once
// A document reader for tests: answers every read with the same result and records the paths.
#include <QStringList>

#include <memory>

#include "platform/DocumentTextReader.h"

class ScriptedDocumentTextReader final : public DocumentText::DocumentTextReader {
 public:
  DocumentText::ReadResult read(const QString& path) override {
    paths.append(path);
    return answer;
  }
  DocumentText::ReadResult answer;
  QStringList paths;
};

// Installs a reader for the lifetime of the object (a scripted one unless another is given).
template <typename Reader = ScriptedDocumentTextReader>
class ScopedDocumentTextReader {
 public:
  template <typename... Args>
  explicit ScopedDocumentTextReader(Args&&... args)
      : reader_(std::make_shared<Reader>(std::forward<Args>(args)...)) {
    DocumentText::setDocumentTextReader(reader_);
  }
  ~ScopedDocumentTextReader() { DocumentText::setDocumentTextReader(nullptr); }
  Reader* operator->() { return reader_.get(); }

 private:
  std::shared_ptr<Reader> reader_;
};
