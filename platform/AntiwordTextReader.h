#pragma once
// Word 97-2003 documents (.doc) through Debian's antiword, run directly (no shell) with a fixed
// argument list and UTF-8 output.
#include <QString>

#include "platform/DocumentTextReader.h"

namespace DocumentText {

// program: the antiword executable; empty means "antiword" on the PATH.
ReadResult readWordBinaryText(const QString& path, const QString& program = QString());

}  // namespace DocumentText
