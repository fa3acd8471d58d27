#include "tests/support/CraftedPages.h"

#include "tests/support/CraftedDatabase.h"

namespace CraftedPages {
namespace {

Case headerBytes(const QString& what, int offset, QByteArray bytes) {
  return {what, [offset, bytes](const QString& file, const QString&, const QString&) {
            return CraftedDatabase::setFirstPageBytes(file, offset, bytes);
          }};
}

QByteArray pageSizeField(int size) {
  return QByteArray(1, char(size >> 8 & 0xff)) + QByteArray(1, char(size & 0xff));
}

}  // namespace

std::vector<Case> cases() {
  std::vector<Case> out;
  for (int size : {512, 2048, 4096, 8192, 16384, 32768})
    out.push_back(headerBytes("page size " + QString::number(size), 16, pageSizeField(size)));
  out.push_back(headerBytes("page size 65536, written as 1", 16, pageSizeField(1)));
  for (int size : {0, 256, 1000, 1025, 0xffff})
    out.push_back(
        headerBytes("invalid page size " + QString::number(size), 16, pageSizeField(size)));
  for (int reserved : {0, 16, 32, 64, 255})
    out.push_back(headerBytes("reserved bytes " + QString::number(reserved), 20,
                              QByteArray(1, char(reserved))));
  out.push_back({"two tables sharing a root page",
                 [](const QString& file, const QString& first, const QString& second) {
                   // The second table is pointed at the first one's pages.
                   QString failure = CraftedDatabase::setRootPage(file, second, 2);
                   return failure.isEmpty() ? CraftedDatabase::setRootPage(file, first, 2)
                                            : failure;
                 }});
  out.push_back(
      {"a root page of zero", [](const QString& file, const QString& first, const QString&) {
         return CraftedDatabase::setRootPage(file, first, 0);
       }});
  out.push_back({"a root page past the file's end",
                 [](const QString& file, const QString&, const QString& second) {
                   return CraftedDatabase::setRootPage(file, second, 100000);
                 }});
  return out;
}

}  // namespace CraftedPages
