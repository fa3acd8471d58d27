#include "platform/DocumentTextReader.h"

#include "platform/LinuxDocumentTextReader.h"

namespace DocumentText {

namespace {
std::shared_ptr<DocumentTextReader>& installed() {
  static std::shared_ptr<DocumentTextReader> reader;
  return reader;
}
}  // namespace

DocumentTextReader& documentTextReader() {
  static LinuxDocumentTextReader linuxReader;
  const auto& reader = installed();
  return reader ? *reader : linuxReader;
}

void setDocumentTextReader(std::shared_ptr<DocumentTextReader> reader) {
  installed() = std::move(reader);
}

QString toLineFeeds(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

}  // namespace DocumentText
