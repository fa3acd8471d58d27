#include "tests/support/CraftedPages.h"

#include <QFile>

#include "storage/database/DatabaseTables.h"
#include "storage/database/PageCipher.h"
#include "tests/support/CraftedDatabase.h"

namespace CraftedPages {
namespace {

Case headerBytes(const QString& what, RefusalCheck check, int offset, QByteArray bytes) {
  return {what, check, [offset, bytes](const QString& file, const QString&, const QString&) {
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
    const QString& what, RefusalCheck check,
    std::function<void(QByteArray&, qsizetype field, QList<qint64> chain, qint64 firstRoot)>
        relink) {
  return {what, check,
          [what, relink](const QString& file, const QString& first, const QString& second) {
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

// The pages of the overflow chain from first to the page whose next pointer is 0.
QList<qint64> wholeChain(const QByteArray& image, qint64 first) {
  const qint64 pages = image.size() / PageCipher::PageSize;
  QList<qint64> chain;
  for (qint64 page = first; page > 1 && page <= pages && chain.size() < pages;
       page = Pages::number(image, Pages::start(page)))
    chain.append(page);
  return chain;
}

// Gives a row a text that fills 13 overflow pages: in a preferences file a recent file's path,
// otherwise the second table's first row (the document's text, where the table has one). table
// is where the row is.
QString longRow(const QString& file, const QString& second, QString& table) {
  const QString text(6000, QChar(0x0628));
  QFile f(file);
  const auto image = f.open(QIODevice::ReadOnly) ? PageCipher::decrypt(f.readAll()) : std::nullopt;
  f.close();
  if (image && Pages::rootPage(*image, "RecentFiles") > 0) {
    table = QStringLiteral("RecentFiles");
    return CraftedDatabase::execute(
        file,
        "DELETE FROM RecentFiles; INSERT INTO RecentFiles (FileName, FilePath, ModifiedDate, "
        "ThumbNail) VALUES ('Long.qvdf', '" +
            text + "', '2026-01-01', '')");
  }
  table = second;
  const QString column = DatabaseTables::isKnownColumn(second, "DocText")
                             ? QStringLiteral("DocText")
                             : QStringLiteral("DicData");
  return CraftedDatabase::setColumn(file, second, column, text);
}

// A long row whose last overflow page relink points on, given the first table's root page and
// the chain's pages.
Case lastOverflowPage(
    const QString& what,
    std::function<quint32(QByteArray&, QList<qint64> chain, qint64 firstRoot)> relink) {
  return {what, RefusalCheck::OverflowEnd,
          [what, relink](const QString& file, const QString& first, const QString& second) {
            QString table;
            const QString failure = longRow(file, second, table);
            if (!failure.isEmpty()) return failure;
            return CraftedDatabase::editPages(file, [&](QByteArray& image) {
              const qsizetype field =
                  Pages::firstOverflowField(image, Pages::rootPage(image, table));
              if (field < 0) return QStringLiteral("no overflow chain for ") + what;
              const QList<qint64> chain = wholeChain(image, Pages::number(image, field));
              if (chain.size() < 3) return QStringLiteral("a short overflow chain for ") + what;
              const quint32 next = relink(image, chain, Pages::rootPage(image, first));
              Pages::setNumber(image, Pages::start(chain.last()), next);
              return QString();
            });
          }};
}

// A freelist trunk appended to the file, given its next trunk and its leaves.
Case freelist(const QString& what, bool loops, bool holdsFirstRoot) {
  return {what, RefusalCheck::PageTwice,
          [=](const QString& file, const QString& first, const QString&) {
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

// A free trunk page appended to the file and counted in the header; gives its number.
quint32 appendFreeTrunk(QByteArray& image) {
  const qint64 trunk = Pages::appendPage(image);
  Pages::setNumber(image, 32, quint32(trunk));
  Pages::setNumber(image, 36, 1);
  return quint32(trunk);
}

}  // namespace

std::vector<Case> cases() {
  using enum RefusalCheck;
  std::vector<Case> out;
  for (int size : {512, 2048, 4096, 8192, 16384, 32768})
    out.push_back(
        headerBytes("page size " + QString::number(size), PageSize, 16, pageSizeField(size)));
  out.push_back(headerBytes("page size 65536, written as 1", PageSize, 16, pageSizeField(1)));
  for (int size : {0, 256, 1000, 1025, 0xffff})
    out.push_back(headerBytes("invalid page size " + QString::number(size), PageSize, 16,
                              pageSizeField(size)));
  for (int reserved : {0, 16, 32, 64, 255})
    out.push_back(headerBytes("reserved bytes " + QString::number(reserved), ReservedBytes, 20,
                              QByteArray(1, char(reserved))));
  out.push_back({"two tables sharing a root page", SharedRoot,
                 [](const QString& file, const QString& first, const QString& second) {
                   // The second table is pointed at the first one's pages.
                   QString failure = CraftedDatabase::setRootPage(file, second, 2);
                   return failure.isEmpty() ? CraftedDatabase::setRootPage(file, first, 2)
                                            : failure;
                 }});
  out.push_back({"a root page of zero", NoOwnPages,
                 [](const QString& file, const QString& first, const QString&) {
                   return CraftedDatabase::setRootPage(file, first, 0);
                 }});
  out.push_back({"a root page past the file's end", RootPastEnd,
                 [](const QString& file, const QString&, const QString& second) {
                   return CraftedDatabase::setRootPage(file, second, 100000);
                 }});
  // The pages under the tables, each read wrongly without a word of error by a read that follows
  // them: the same text again, the file's header as text, another table's row as text.
  out.push_back(overflowChain("an overflow chain whose third page leads back to its first",
                              PageTwice,
                              [](QByteArray& image, qsizetype, QList<qint64> chain, qint64) {
                                Pages::setNumber(image, Pages::start(chain[2]), quint32(chain[0]));
                              }));
  out.push_back(overflowChain("an overflow chain that starts at page 1", PageTwice,
                              [](QByteArray& image, qsizetype field, QList<qint64>, qint64) {
                                Pages::setNumber(image, field, 1);
                              }));
  out.push_back(overflowChain("an overflow chain that leads into another table's page", PageTwice,
                              [](QByteArray& image, qsizetype, QList<qint64> chain, qint64 root) {
                                Pages::setNumber(image, Pages::start(chain[1]), quint32(root));
                              }));
  // The row reads whole and right; only the pages after its last are wrong, and the engine's own
  // check never reads that pointer.
  out.push_back(lastOverflowPage(
      "an overflow chain whose last page leads back to its first",
      [](QByteArray&, QList<qint64> chain, qint64) { return quint32(chain.first()); }));
  out.push_back(
      lastOverflowPage("an overflow chain whose last page leads into another table",
                       [](QByteArray&, QList<qint64>, qint64 root) { return quint32(root); }));
  out.push_back(lastOverflowPage(
      "an overflow chain whose last page leads into the freelist",
      [](QByteArray& image, QList<qint64>, qint64) { return appendFreeTrunk(image); }));
  out.push_back(freelist("a freelist trunk that leads back to itself", true, false));
  out.push_back(freelist("a freelist that holds a table's root page", false, true));
  out.push_back({"a freelist of two pages that its header counts as one", FreelistCount,
                 [](const QString& file, const QString&, const QString&) {
                   return CraftedDatabase::editPages(file, [](QByteArray& image) {
                     const quint32 trunk = appendFreeTrunk(image);
                     const qint64 leaf = Pages::appendPage(image);
                     Pages::setNumber(image, Pages::start(trunk) + 4, 1);
                     Pages::setNumber(image, Pages::start(trunk) + 8, quint32(leaf));
                     return QString();
                   });
                 }});
  out.push_back({"a table's root page that is its own child", PageTwice,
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
  out.push_back({"a file cut inside its last page", LastPageCut,
                 [](const QString& file, const QString&, const QString&) {
                   QFile f(file);
                   const qint64 pages = f.size() / PageCipher::PageSize;
                   return f.resize((pages - 1) * PageCipher::PageSize + 500)
                              ? QString()
                              : QStringLiteral("cannot cut ") + file;
                 }});
  return out;
}

}  // namespace CraftedPages
