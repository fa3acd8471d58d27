// The stored dictionary text: base64 lines, the length header and the zlib stream, each alone
// and through the whole conversion to a dictionary.
#include <QByteArray>
#include <QString>

#include "fuzz/FuzzHome.h"
#include "storage/settings/JobGlobals.h"
#include "storage/settings/StoredText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzHome::setUp();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  (void)StoredText::decompress(bytes);
  const QString text = QString::fromUtf8(bytes);
  (void)StoredText::decompress(StoredText::fromBase64Lines(text));
  (void)JobGlobals::ConvertStringtoDictionery(text);
  return 0;
}
