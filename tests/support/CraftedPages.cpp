#include "tests/support/CraftedPages.h"

#include <QFile>

#include "storage/database/DatabaseTables.h"
#include "storage/database/PageCipher.h"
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

namespace Pages = CraftedDatabase::Pages;

// The second table's first row given a text that fills 13 overflow pages (the document's text,
// where the table has one), then the chain changed by relink with its first field and its pages.
Case overflowChain(
    const QString& what,
    std::function<void(QByteArray&, qsizetype field, QList<qint64> chain, qint64 firstRoot)>
        relink) {
  return {what, [what, relink](const QString& file, const QString& first, const QString& second) {
            const QString column = DatabaseTables::isKnownColumn(second, "DocText")
                                       ? QStringLiteral("DocText")
                                       : QStringLiteral("DicData");
            const QString failure =
                CraftedDatabase::setColumn(file, second, column, QString(6000, QChar(0x0628)));
            if (!failure.isEmpty()) return failure;
            return CraftedDatabase::editPages(file, [&](QByteArray& image) {
              const qsizetype field =
                  Pages::firstOverflowField(image, Pages::rootPage(image, second));
              if (field < 0) return QStringLiteral("no overflow chain for ") + what;
              QList<qint64> chain;
              for (qint64 page = Pages::number(image, field); page > 1 && chain.size() < 13;
                   page = Pages::number(image, Pages::start(page)))
                chain.append(page);
              if (chain.size() < 3) return QStringLiteral("a short overflow chain for ") + what;
              relink(image, field, chain, Pages::rootPage(image, first));
              return QString();
            });
          }};
}

// A freelist trunk appended to the file, given its next trunk and its leaves.
Case freelist(const QString& what, bool loops, bool holdsFirstRoot) {
  return {what, [=](const QString& file, const QString& first, const QString&) {
            return CraftedDatabase::editPages(file, [&](QByteArray& image) {
              const qint64 trunk = Pages::appendPage(image);
              Pages::setNumber(image, Pages::start(trunk), loops ? quint32(trunk) : 0);
              if (holdsFirstRoot) {
                Pages::setNumber(image, Pages::start(trunk) + 4, 1);
                Pages::setNumber(image, Pages::start(trunk) + 8,
                                 quint32(Pages::rootPage(image, first)));
              }
              Pages::setNumber(image, 32, quint32(trunk));
              Pages::setNumber(image, 36, holdsFirstRoot ? 2 : 1);
              return QString();
            });
          }};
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
  // The pages under the tables, each read wrongly without a word of error by a read that follows
  // them: the same text again, the file's header as text, another table's row as text.
  out.push_back(overflowChain("an overflow chain whose third page leads back to its first",
                              [](QByteArray& image, qsizetype, QList<qint64> chain, qint64) {
                                Pages::setNumber(image, Pages::start(chain[2]), quint32(chain[0]));
                              }));
  out.push_back(overflowChain("an overflow chain that starts at page 1",
                              [](QByteArray& image, qsizetype field, QList<qint64>, qint64) {
                                Pages::setNumber(image, field, 1);
                              }));
  out.push_back(overflowChain("an overflow chain that leads into another table's page",
                              [](QByteArray& image, qsizetype, QList<qint64> chain, qint64 root) {
                                Pages::setNumber(image, Pages::start(chain[1]), quint32(root));
                              }));
  out.push_back(freelist("a freelist trunk that leads back to itself", true, false));
  out.push_back(freelist("a freelist that holds a table's root page", false, true));
  out.push_back({"a table's root page that is its own child",
                 [](const QString& file, const QString&, const QString&) {
                   return CraftedDatabase::editPages(file, [](QByteArray& image) {
                     // The last table: in a preferences file one that start-up never reads.
                     const qint64 root = Pages::rootPage(image, Pages::lastTable(image));
                     if (root < 2) return QStringLiteral("no last table");
                     const qsizetype at = Pages::start(root);
                     const int contentStart = PageCipher::PageSize - PageCipher::ReservedBytes;
                     const char interior[] = {
                         0x05, 0, 0, 0, 0, char(contentStart >> 8), char(contentStart & 0xff), 0};
                     image.replace(at, sizeof interior, interior, sizeof interior);
                     Pages::setNumber(image, at + 8, quint32(root));
                     return QString();
                   });
                 }});
  out.push_back(
      {"a file cut inside its last page", [](const QString& file, const QString&, const QString&) {
         QFile f(file);
         const qint64 pages = f.size() / PageCipher::PageSize;
         return f.resize((pages - 1) * PageCipher::PageSize + 500)
                    ? QString()
                    : QStringLiteral("cannot cut ") + file;
       }});
  return out;
}

}  // namespace CraftedPages
