#pragma once
// Word documents (.docx): the main part word/document.xml, read in memory, to plain text.
#include <QByteArray>

#include "platform/DocumentTextReader.h"

namespace DocumentText {

ReadResult readDocxText(const QByteArray& archive, qint64 maxPartSize = kMaxDocumentBytes);

}  // namespace DocumentText
