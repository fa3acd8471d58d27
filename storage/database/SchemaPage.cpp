/*
 * Parses the schema table's rows out of the raw bytes of a database's first page, without SQLite.
 * read checks the file header's magic, page size, reserved bytes and text encoding, and requires
 * page 1's b-tree to be one table leaf. It hands each cell to readCell, which decodes the record
 * header into Fields and converts them with text and integer. All reads go through a Reader over
 * the page, and a failure at any step gives none for the whole page.
 */
#include "storage/database/SchemaPage.h"

#include <QByteArrayView>

#include "storage/database/PageBytes.h"

namespace SchemaPage {
namespace {

constexpr qsizetype kFileHeader = 100;
constexpr quint8 kLeafTablePage = 0x0D;
constexpr qsizetype kLeafPageHeader = 8;
constexpr int kSchemaColumns = 5;  // type, name, tbl_name, rootpage, sql

// Bounds-checked reads from the page; every failure makes the whole page unreadable.
class Reader {
 public:
  explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

  // At most 4 bytes, big-endian, read only when they lie within the bytes; a negative or past-end
  // offset gives none.
  std::optional<quint32> bigEndian(qsizetype at, int size) const {
    if (at < 0 || size > 4 || at + size > bytes_.size()) return std::nullopt;
    quint32 value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | byte(at + i);
    return value;
  }

  // An SQLite variable-length integer at `at`; advances `at` past it.
  std::optional<quint64> varint(qsizetype& at, qsizetype end) const {
    return PageBytes::varint(bytes_, at, end);
  }

  // byte and slice do not check bounds: callers pass offsets already checked against a size.
  quint8 byte(qsizetype at) const { return static_cast<quint8>(bytes_[at]); }
  QByteArrayView slice(qsizetype at, qsizetype size) const { return bytes_.sliced(at, size); }

 private:
  QByteArrayView bytes_;
};

// One field of a record: its serial type and where its bytes lie.
struct Field {
  quint64 serialType;
  qsizetype at;
  qsizetype size;
};

// Body bytes for a serial type: 0 for NULL and the constants 8 and 9, 1 to 8 for the integers and
// the float, and (N - 12) / 2 from 12 up, so serial type 23 is a 5-byte text.
qsizetype fieldSize(quint64 serialType) {
  static constexpr qsizetype sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
  if (serialType < 10) return sizes[serialType];
  if (serialType < 12) return -1;  // reserved
  return static_cast<qsizetype>((serialType - 12) / 2);
}

std::optional<QString> text(const Reader& page, const Field& f) {
  // Text has an odd serial type from 13 up, 13 being the empty text; even types from 12 up are
  // blobs and give none.
  if (f.serialType < 13 || f.serialType % 2 == 0) return std::nullopt;
  return QString::fromUtf8(page.slice(f.at, f.size));
}

std::optional<qint64> integer(const Reader& page, const Field& f) {
  if (f.serialType == 8) return 0;
  if (f.serialType == 9) return 1;
  if (f.serialType < 1 || f.serialType > 6) return std::nullopt;
  // A first byte with its top bit set starts from all ones: serial type 1 with byte 0xFF gives -1.
  quint64 value = page.byte(f.at) & 0x80 ? ~quint64{0} : 0;  // sign extension
  for (qsizetype i = 0; i < f.size; ++i) value = (value << 8) | page.byte(f.at + i);
  return static_cast<qint64>(value);
}

std::optional<Row> readCell(const Reader& page, qsizetype at, qsizetype usable) {
  const auto payloadSize = page.varint(at, usable);
  if (!payloadSize || !page.varint(at, usable)) return std::nullopt;  // the size, then the rowid
  // A larger payload would go on in overflow pages.
  if (*payloadSize > static_cast<quint64>(usable - 35)) return std::nullopt;
  // The payload must end before the page's reserved bytes.
  const qsizetype end = at + static_cast<qsizetype>(*payloadSize);
  if (end > usable) return std::nullopt;

  qsizetype header = at;
  // The record header's size counts its own varint, so headerEnd is measured from the payload's
  // start.
  const auto headerSize = page.varint(header, end);
  if (!headerSize || *headerSize > *payloadSize) return std::nullopt;
  const qsizetype headerEnd = at + static_cast<qsizetype>(*headerSize);
  qsizetype body = headerEnd;
  QList<Field> fields;
  while (header < headerEnd) {
    const auto serialType = page.varint(header, headerEnd);
    if (!serialType) return std::nullopt;
    const qsizetype size = fieldSize(*serialType);
    // A reserved serial type, or a field running past the payload's end, refuses the cell.
    if (size < 0 || size > end - body) return std::nullopt;
    fields.append({*serialType, body, size});
    body += size;
  }
  if (fields.size() != kSchemaColumns) return std::nullopt;

  Row row;
  const auto type = text(page, fields[0]);
  const auto name = text(page, fields[1]);
  const auto tableName = text(page, fields[2]);
  const auto rootPage = integer(page, fields[3]);
  if (!type || !name || !tableName || !rootPage) return std::nullopt;
  row.type = *type;
  row.name = *name;
  row.tableName = *tableName;
  row.rootPage = *rootPage;
  // The sql column may be NULL (serial type 0); any other type must be text.
  if (fields[4].serialType != 0) {
    row.sql = text(page, fields[4]);
    if (!row.sql) return std::nullopt;
  }
  return row;
}

}  // namespace

std::optional<QList<Row>> read(const QByteArray& imageStart) {
  if (imageStart.isEmpty()) return QList<Row>();
  const Reader page(imageStart);
  if (!QByteArrayView(imageStart).startsWith(QByteArrayView("SQLite format 3\0", 16)))
    return std::nullopt;
  const auto sizeField = page.bigEndian(16, 2);
  if (!sizeField) return std::nullopt;
  // The size field has 2 bytes, so 65536 is stored as 1.
  const qsizetype pageSize = *sizeField == 1 ? 65536 : *sizeField;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || pageSize > imageStart.size())
    return std::nullopt;
  // Usable bytes leave out the reserved bytes given at offset 20; SQLite itself refuses a usable
  // size below 480.
  const qsizetype usable = pageSize - page.byte(20);
  if (usable < 480) return std::nullopt;
  // 0 while nothing was ever stored; 1 is UTF-8.
  const auto encoding = page.bigEndian(56, 4);
  if (!encoding || *encoding > 1) return std::nullopt;

  // Page 1's b-tree header follows the 100-byte file header and must be a table leaf, so the whole
  // schema lies on this page.
  if (page.byte(kFileHeader) != kLeafTablePage) return std::nullopt;
  const auto cells = page.bigEndian(kFileHeader + 3, 2);
  if (!cells) return std::nullopt;
  const qsizetype pointers = kFileHeader + kLeafPageHeader;
  const qsizetype contentStart = pointers + 2 * static_cast<qsizetype>(*cells);
  // The pointer array ends within usable, which is no more than the bytes given, so each pointer
  // read below is in range and its optional is taken unchecked.
  if (contentStart > usable) return std::nullopt;

  QList<Row> rows;
  for (quint32 i = 0; i < *cells; ++i) {
    const qsizetype at = *page.bigEndian(pointers + 2 * i, 2);
    // Each cell must start after the pointer array and before the reserved bytes.
    if (at < contentStart || at >= usable) return std::nullopt;
    std::optional<Row> row = readCell(page, at, usable);
    if (!row) return std::nullopt;
    rows.append(std::move(*row));
  }
  return rows;
}

}  // namespace SchemaPage
