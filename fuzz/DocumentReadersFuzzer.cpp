// The document readers of the import: rich text, Word archives and one ZIP entry.
#include <QByteArray>

#include "platform/DocxTextReader.h"
#include "platform/RtfTextReader.h"
#include "platform/ZipEntryReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  (void)DocumentText::readRtfText(bytes);
  (void)DocumentText::readDocxText(bytes, 1 << 20);
  (void)DocumentText::readZipEntry(bytes, "word/document.xml", 1 << 20);
  return 0;
}
