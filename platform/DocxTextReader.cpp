#include "platform/DocxTextReader.h"

#include <QXmlStreamReader>

#include "platform/ZipEntryReader.h"

namespace DocumentText {

namespace {

const QString kWordNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kCompatibilityNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");

ReadError fromZip(ZipError error) {
  switch (error) {
    case ZipError::TooLarge: return ReadError::TooLarge;
    case ZipError::Unsupported: return ReadError::Unsupported;
    default: return ReadError::Damaged;
  }
}

// Paragraphs end with a line end; runs give their text, tabs and breaks.
ReadResult documentText(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  QString text;
  QStringList open;  // local names of the open Word elements
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QStringView name = reader.name();
      if (reader.namespaceUri() == kCompatibilityNamespace && name == u"Fallback") {
        reader.skipCurrentElement();  // the same content again, for older readers
        continue;
      }
      if (reader.namespaceUri() != kWordNamespace) {
        open << QString();
        continue;
      }
      const bool inRun = !open.isEmpty() && open.last() == u"r";
      if (name == u"t" && inRun) {
        text += reader.readElementText();
        continue;
      }
      if (name == u"instrText" || name == u"delText") {
        reader.skipCurrentElement();  // field codes and deleted text are not shown
        continue;
      }
      if (inRun) {
        if (name == u"tab") text += u'\t';
        if (name == u"br" || name == u"cr") text += u'\n';
        if (name == u"noBreakHyphen") text += QChar(0x2011);
      }
      open << name.toString();
    } else if (token == QXmlStreamReader::EndElement) {
      if (!open.isEmpty()) open.removeLast();
      if (reader.namespaceUri() == kWordNamespace && reader.name() == u"p") text += u'\n';
    }
  }
  if (reader.hasError()) return ReadResult::failure(ReadError::Damaged);
  return ReadResult::success(toLineFeeds(text));
}

}  // namespace

ReadResult readDocxText(const QByteArray& archive, qint64 maxPartSize) {
  const ZipEntry part = readZipEntry(archive, "word/document.xml", maxPartSize);
  if (part.error != ZipError::None) return ReadResult::failure(fromZip(part.error));
  return documentText(part.data);
}

}  // namespace DocumentText
