// A document file opened through the database layer, as the open dialog hands it over.
#include <QDir>
#include <QFile>

#include "fuzz/FuzzHome.h"
#include "storage/DatabaseGlobal.h"
#include "storage/DocumentModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = FuzzHome::openPreferences();
  if (!ready) __builtin_trap();
  const QString file = FuzzHome::setUp() + "/input.qvdf";
  {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  (void)DocumentModule::OpenJob(file);
  DocumentModule::SetDocumentDetailstoNil();
  DatabaseGlobal::CloseAllDatabases();
  // Working copies are not kept from one input to the next.
  QDir temp(DatabaseGlobal::TempFolder);
  for (const QString& name : temp.entryList(QDir::Files)) temp.remove(name);
  return 0;
}
