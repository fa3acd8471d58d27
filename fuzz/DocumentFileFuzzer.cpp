// A document file opened through the database layer, as the open dialog hands it over. Built with
// AK_FUZZ_PLAIN_IMAGE, the input is a plain database image that is encrypted before the open, so
// the fuzzer reaches the schema and the rows instead of mutating cipher text.
#include <QDir>
#include <QFile>

#include "fuzz/FuzzHome.h"
#include "fuzz/PlainImage.h"
#include "storage/documents/DocumentModule.h"
#include "storage/settings/DatabaseGlobal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = FuzzHome::openPreferences();
  if (!ready) __builtin_trap();
  const QString file = FuzzHome::setUp() + "/input.qvdf";
  const QByteArray input =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
#ifdef AK_FUZZ_PLAIN_IMAGE
  // Any image, whatever its header claims, is encrypted page for page.
  if (!PlainImage::encryptTo(input, file)) __builtin_trap();
#else
  {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
    f.write(input);
  }
#endif
  (void)DocumentModule::OpenJob(file);
  DocumentModule::SetDocumentDetailstoNil();
  DatabaseGlobal::CloseAllDatabases();
  // Working copies are not kept from one input to the next.
  QDir temp(DatabaseGlobal::TempFolder);
  for (const QString& name : temp.entryList(QDir::Files)) temp.remove(name);
  return 0;
}
