// The typed line text of a settings dictionary: read, written back and read again.
#include <QByteArray>

#include "storage/settings/SettingsDict.h"
#include "storage/settings/TypedLineText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  auto dictionary = makeSettingsDict();
  TypedLineText::read(text, *dictionary);
  auto again = makeSettingsDict();
  TypedLineText::read(TypedLineText::write(*dictionary), *again);
  return 0;
}
