#include "platform/LinuxDocumentTextReader.h"

#include <QFile>
#include <QFileInfo>

#include "platform/AntiwordTextReader.h"
#include "platform/DocxTextReader.h"
#include "platform/PlainTextDecoder.h"
#include "platform/RtfTextReader.h"

namespace DocumentText {

namespace {
constexpr char kOleSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
}  // namespace

LinuxDocumentTextReader::LinuxDocumentTextReader(QString antiwordProgram)
    : antiwordProgram_(std::move(antiwordProgram)) {}

ReadResult LinuxDocumentTextReader::read(const QString& path) {
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    return ReadResult::failure(ReadError::CannotOpen);
  }
  if (file.size() > kMaxDocumentBytes) return ReadResult::failure(ReadError::TooLarge);
  const QByteArray bytes = file.read(kMaxDocumentBytes + 1);
  if (file.error() != QFileDevice::NoError) return ReadResult::failure(ReadError::CannotOpen);
  if (bytes.size() > kMaxDocumentBytes) return ReadResult::failure(ReadError::TooLarge);
  file.close();

  const QString suffix = QFileInfo(path).suffix().toLower();
  // Word saves rich text under .doc too, so the content decides before the name.
  if (QByteArrayView(bytes).trimmed().startsWith("{\\rtf")) return readRtfText(bytes);
  if (suffix == u"rtf") return ReadResult::failure(ReadError::Damaged);
  if (suffix == u"docx") return readDocxText(bytes);
  if (suffix == u"doc") {
    if (!bytes.startsWith(QByteArrayView(kOleSignature, 8))) {
      return ReadResult::failure(ReadError::Damaged);
    }
    return readWordBinaryText(path, antiwordProgram_);
  }
  return decodePlainText(bytes);
}

}  // namespace DocumentText
