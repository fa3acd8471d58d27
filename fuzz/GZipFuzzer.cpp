// gzip data read in memory.
#include <QByteArray>

#include "storage/settings/ZipModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  (void)ZipModule::GZipStringReadMBS(bytes);
  return 0;
}
