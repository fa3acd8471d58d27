/*
 * Checks that the pages of a database file fit together as one set of table b-trees plus a
 * freelist. The walk over a connection reads raw pages through the connection's open file and
 * decrypts them with page 1's salt. It settles the page count from the header or the file size,
 * then hands a page source to the other walk. That walk reads the schema rows from page 1 and
 * drives one Walk over the schema's tree, each table's tree and the freelist, in that order. All
 * three share the Walk's table of reached pages, so a page claimed by two structures is refused.
 */
#include "storage/database/PageWalk.h"

#include <limits>
#include <vector>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "storage/database/PageBytes.h"
#include "storage/database/PageCipher.h"
#include "storage/database/SchemaPage.h"

namespace PageWalk {
namespace {

using enum RefusalCheck;

// Bytes of a page the b-tree may use; the reserved bytes at its end are left to the cipher, so
// every bound below stops at kUsable rather than at the page's end.
constexpr qsizetype kUsable = PageCipher::PageSize - PageCipher::ReservedBytes;
// SQLite's rule for the bytes of a table row kept on its leaf page, and what each overflow page
// holds after its next pointer.
constexpr quint64 kMaxLocal = kUsable - 35;
// Were the usable size 4096, this would be 4084 * 32 / 255 - 23 = 512 - 23 = 489, with a max local
// of 4061 and 4092 bytes on each overflow page.
constexpr quint64 kMinLocal = (kUsable - 12) * 32 / 255 - 23;
constexpr quint64 kOverflowBytes = kUsable - 4;
// A trunk keeps its next pointer and its leaf count in 8 bytes, then 4 bytes a leaf: (U - 8) / 4
// leaves, 1022 for a usable size of 4096.
constexpr quint32 kMaxFreelistLeaves = kUsable / 4 - 2;
constexpr quint8 kInteriorTablePage = 0x05;
constexpr quint8 kLeafTablePage = 0x0D;
constexpr qsizetype kFileHeader = 100;

// Unchecked reads: each caller keeps the offset within a page whose size it has already checked.
quint8 byteAt(const QByteArray& page, qsizetype at) { return static_cast<quint8>(page[at]); }

quint32 twoBytes(const QByteArray& page, qsizetype at) {
  return quint32(byteAt(page, at)) << 8 | byteAt(page, at + 1);
}

quint32 fourBytes(const QByteArray& page, qsizetype at) {
  return twoBytes(page, at) << 16 | twoBytes(page, at + 2);
}

using PageBytes::varint;

Refusal badLayout(quint32 page) {
  return {PageLayout, "page " + QString::number(page) + " is not laid out as a table's page"};
}

// One pass over a database of pageCount pages; the marks in reached_ persist across every call of
// tree and freelist on the same object, which is how a page shared between two structures is
// found.
class Walk {
 public:
  // reached_ has pageCount + 1 entries so a page number indexes it directly; entry 0 stays unused
  // because reach refuses 0.
  Walk(const PageSource& source, quint32 pageCount)
      : source_(source), pageCount_(pageCount), reached_(size_t(pageCount) + 1, false) {}

  // The b-tree of a table from its root, with the overflow chains of its rows.
  Refusal tree(quint32 root) {
    // A stack instead of recursion, so a deep tree costs memory, not call depth; the order pages
    // are taken in does not matter, since reach refuses a second visit whichever came first.
    std::vector<quint32> pending{root};
    while (!pending.empty()) {
      const quint32 number = pending.back();
      pending.pop_back();
      // Reaching a page before reading it means a cycle of child pointers ends at its first
      // repeated page instead of looping.
      if (Refusal r = reach(number); r.refused()) return r;
      const auto page = source_(number);
      if (!page || page->size() != PageCipher::PageSize) return badLayout(number);
      if (Refusal r = cells(*page, number, pending); r.refused()) return r;
    }
    return {};
  }

  // The trunks from the header's first, each with its leaves, to the trunk whose next is 0.
  Refusal freelist(quint32 first, quint32 counted) {
    quint64 pages = 0;
    // The loop ends on a next of 0; a cycle of trunks ends instead in reach's refusal of a page
    // reached twice.
    for (quint32 trunk = first; trunk != 0;) {
      if (Refusal r = reach(trunk); r.refused()) return r;
      const auto page = source_(trunk);
      if (!page || page->size() != PageCipher::PageSize) return badLayout(trunk);
      const quint32 leaves = fourBytes(*page, 4);
      // More leaves than fit after the trunk's 8 header bytes would read past the usable bytes.
      if (leaves > kMaxFreelistLeaves) return badLayout(trunk);
      for (quint32 i = 0; i < leaves; ++i)
        if (Refusal r = reach(fourBytes(*page, 8 + 4 * qsizetype(i))); r.refused()) return r;
      // The header's count covers trunks as well as leaves: two trunks with 3 and 0 leaves hold 5
      // pages, and a header counting 4 is refused.
      pages += 1 + leaves;
      trunk = fourBytes(*page, 0);
    }
    if (pages != counted)
      return {FreelistCount, "its freelist holds " + QString::number(pages) +
                                 " pages where its header counts " + QString::number(counted)};
    return {};
  }

 private:
  Refusal reach(quint32 number) {
    if (number == 0 || number > pageCount_)
      return {PageOutsideFile,
              "a page number leads outside the file (" + QString::number(number) + ")"};
    if (reached_[number])
      return {PageTwice, "page " + QString::number(number) + " is reached twice"};
    reached_[number] = true;
    return {};
  }

  // The cells of one page of a table's b-tree: the children of an interior page go to pending,
  // the overflow chains of a leaf's rows are followed at once.
  Refusal cells(const QByteArray& page, quint32 number, std::vector<quint32>& pending) {
    // Page 1 carries the 100-byte file header before its b-tree header.
    const qsizetype header = number == 1 ? kFileHeader : 0;
    const quint8 type = byteAt(page, header);
    if (type != kInteriorTablePage && type != kLeafTablePage) return badLayout(number);
    const bool interior = type == kInteriorTablePage;
    // An interior header is 12 bytes, its last 4 the rightmost child; a leaf header is 8.
    const qsizetype pointers = header + (interior ? 12 : 8);
    const qsizetype count = twoBytes(page, header + 3);
    const qsizetype contentStart = pointers + 2 * count;
    // The cell pointer array must end within the usable bytes, which also keeps every pointer read
    // in the loop in range.
    if (contentStart > kUsable) return badLayout(number);
    for (qsizetype i = 0; i < count; ++i) {
      qsizetype at = twoBytes(page, pointers + 2 * i);
      // A cell must start after the pointer array; every varint below is bounded by kUsable, so no
      // cell runs into the reserved bytes.
      if (at < contentStart || at >= kUsable) return badLayout(number);
      if (interior) {
        // An interior cell is a 4-byte left child, then the rowid; the child is walked later from
        // pending.
        if (at + 4 > kUsable) return badLayout(number);
        pending.push_back(fourBytes(page, at));
        at += 4;
        if (!varint(page, at, kUsable)) return badLayout(number);  // the rowid
        continue;
      }
      const auto payload = varint(page, at, kUsable);
      if (!payload || !varint(page, at, kUsable)) return badLayout(number);
      if (*payload <= kMaxLocal) {
        if (at + qsizetype(*payload) > kUsable) return badLayout(number);
        continue;
      }
      // SQLite's split of a large payload: with a usable size of 4096, a payload of 10000 gives
      // 489 + 9511 % 4092 = 1816, within the max local, so 1816 bytes stay on the leaf and (10000
      // - 1816 + 4091) / 4092 = 2 overflow pages carry the rest.
      const quint64 spill = kMinLocal + (*payload - kMinLocal) % kOverflowBytes;
      const quint64 local = spill <= kMaxLocal ? spill : kMinLocal;
      // The first overflow page's number follows the local bytes and must end before kUsable.
      if (at + qsizetype(local) + 4 > kUsable) return badLayout(number);
      // Rounds up; the count is at least 1, since local is below the payload here.
      const quint64 overflowPages = (*payload - local + kOverflowBytes - 1) / kOverflowBytes;
      if (Refusal r = chain(fourBytes(page, at + qsizetype(local)), overflowPages); r.refused())
        return r;
    }
    // The rightmost child lives in the interior page's header, not in a cell.
    if (interior) pending.push_back(fourBytes(page, header + 8));
    return {};
  }

  // An overflow chain of the given length from its first page.
  Refusal chain(quint32 first, quint64 length) {
    // A chain longer than the file would have to reach some page twice, so it is refused before
    // any read.
    if (length > pageCount_) return {PageOutsideFile, "an overflow chain is longer than the file"};
    quint32 number = first;
    // The chain must end exactly at its length-th page: a 0 earlier fails reach as outside the
    // file, and a next pointer on the last page is refused.
    for (quint64 i = 1;; ++i) {
      if (Refusal r = reach(number); r.refused()) return r;
      const auto page = source_(number);
      if (!page || page->size() != PageCipher::PageSize) return badLayout(number);
      const quint32 next = fourBytes(*page, 0);
      if (i == length) {
        if (next == 0) return {};
        return {OverflowEnd, "the overflow chain ending on page " + QString::number(number) +
                                 " goes on to page " + QString::number(next)};
      }
      number = next;
    }
  }

  // Held by reference: the source must outlive the Walk.
  const PageSource& source_;
  const quint32 pageCount_;
  std::vector<bool> reached_;
};

}  // namespace

Refusal walk(const PageSource& source, quint32 pageCount) {
  // An empty file has no pages to disagree.
  if (pageCount == 0) return {};
  const auto first = source(1);
  if (!first || first->size() != PageCipher::PageSize) return badLayout(1);
  const auto rows = SchemaPage::read(*first);
  if (!rows)
    return {SchemaLayout, QStringLiteral("its schema does not lie in one plain first page")};
  Walk pages(source, pageCount);
  // The schema's tree is walked first, so a table whose root page is 1 is refused as a page
  // reached twice.
  if (Refusal r = pages.tree(1); r.refused()) return r;
  for (const SchemaPage::Row& row : *rows) {
    if (row.rootPage < 1 || row.rootPage > pageCount)
      return {PageOutsideFile, "the table " + row.name + " starts outside the file"};
    if (Refusal r = pages.tree(quint32(row.rootPage)); r.refused()) return r;
  }
  // The header gives the first freelist trunk at offset 32 and the count of freelist pages at 36;
  // walked last, any freelist page a table also uses is reached twice.
  return pages.freelist(fourBytes(*first, 32), fourBytes(*first, 36));
}

Refusal walk(sqlite3* db) {
  sqlite3_file* file = nullptr;
  sqlite3_int64 size = 0;
  // Any failure to get the connection's file or its size refuses the file as unreadable.
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
    return {PageLayout, QStringLiteral("its pages cannot be read")};
  // Whole pages only: a trailing partial page is not counted.
  const qint64 filePages = size / PageCipher::PageSize;
  if (filePages == 0) return {};
  // Reads page number at (number - 1) * PageSize through the connection's own file methods;
  // callers give numbers from 1.
  const auto raw = [file](quint32 number) -> std::optional<QByteArray> {
    QByteArray bytes(PageCipher::PageSize, '\0');
    if (file->pMethods->xRead(file, bytes.data(), PageCipher::PageSize,
                              sqlite3_int64(number - 1) * PageCipher::PageSize) != SQLITE_OK)
      return std::nullopt;
    return bytes;
  };
  const auto firstRaw = raw(1);
  if (!firstRaw) return badLayout(1);
  // Every page is decrypted with the salt taken from the start of page 1's raw bytes.
  const QByteArray salt = firstRaw->left(PageCipher::SaltSize);
  // Page 1 is read and decrypted once: the header, the schema's tree and the freelist all start
  // there.
  const auto first = PageCipher::decryptPage(salt, *firstRaw, 1);
  if (!first) return badLayout(1);
  // Captures locals by reference, so it is used only within this call.
  const PageSource source = [&](quint32 number) -> std::optional<QByteArray> {
    if (number == 1) return first;
    if (number < 1 || number > filePages) return std::nullopt;
    const auto bytes = raw(number);
    return bytes ? PageCipher::decryptPage(salt, *bytes, number) : std::nullopt;
  };
  // SQLite takes the header's count of pages while the header says it is current.
  qint64 pageCount = filePages;
  const quint32 counted = fourBytes(*first, 28);
  // The count at offset 28 stands only when the change counter at 24 matches the number at 92;
  // otherwise the file's size does.
  if (counted != 0 && fourBytes(*first, 24) == fourBytes(*first, 92)) {
    // A header counting more pages than the file holds is refused rather than trusted.
    if (counted > filePages)
      return {PageOutsideFile, QStringLiteral("its header counts more pages than the file holds")};
    pageCount = counted;
  }
  // Page numbers are 32-bit, so a file of more pages cannot be a database.
  if (pageCount > qint64(std::numeric_limits<quint32>::max()))
    return {PageOutsideFile, QStringLiteral("it holds more pages than a database can")};
  return walk(source, quint32(pageCount));
}

}  // namespace PageWalk
