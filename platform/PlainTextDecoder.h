#pragma once
// Plain text files: a byte-order mark decides (UTF-8, UTF-16 LE or BE); else strict UTF-8;
// else Windows-1256, the common legacy Arabic code page.
#include <QByteArray>

#include "platform/DocumentTextReader.h"

namespace DocumentText {

ReadResult decodePlainText(const QByteArray& bytes);

// UTF-8 only (a leading byte-order mark is skipped): anything else is refused, never guessed.
ReadResult decodeUtf8Text(const QByteArray& bytes);

}  // namespace DocumentText
