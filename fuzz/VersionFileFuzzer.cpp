// The version file from the update server, read for each release address.
#include <QString>

#include "update/VersionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const char* tag : {"<urllinux>", "<urlmac>", "<urlpc>"}) {
    VersionFile::Offer offer;
    VersionFile::parse(text, QString::fromLatin1(tag), offer);
  }
  return 0;
}
