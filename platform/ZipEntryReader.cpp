#include "platform/ZipEntryReader.h"

#include <zlib.h>

#include <optional>

namespace DocumentText {

namespace {

constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr qsizetype kEndRecordSize = 22;
constexpr qsizetype kDirectoryEntrySize = 46;
constexpr qsizetype kLocalHeaderSize = 30;

// Little-endian fields, read only inside the archive.
class Bytes {
 public:
  explicit Bytes(QByteArrayView data) : data_(data) {}
  bool has(qsizetype offset, qsizetype length) const {
    return offset >= 0 && length >= 0 && offset <= data_.size() && length <= data_.size() - offset;
  }
  quint16 u16(qsizetype at) const { return static_cast<quint16>(byte(at) | (byte(at + 1) << 8)); }
  quint32 u32(qsizetype at) const { return u16(at) | (static_cast<quint32>(u16(at + 2)) << 16); }
  QByteArrayView view(qsizetype offset, qsizetype length) const {
    return data_.sliced(offset, length);
  }
  qsizetype size() const { return data_.size(); }

 private:
  quint32 byte(qsizetype at) const { return static_cast<unsigned char>(data_[at]); }
  QByteArrayView data_;
};

std::optional<qsizetype> findEndRecord(const Bytes& zip) {
  // The record sits at the end, after a comment of at most 65535 bytes.
  const qsizetype last = zip.size() - kEndRecordSize;
  const qsizetype first = qMax<qsizetype>(0, last - 65535);
  for (qsizetype at = last; at >= first; --at) {
    if (zip.u32(at) == kEndOfDirectory) return at;
  }
  return std::nullopt;
}

ZipEntry failure(ZipError error) { return {error, QByteArray()}; }

ZipEntry inflateRaw(QByteArrayView compressed, qint64 expectedSize) {
  QByteArray out(static_cast<qsizetype>(expectedSize), Qt::Uninitialized);
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return failure(ZipError::Damaged);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int status = inflate(&stream, Z_FINISH);
  if (status == Z_BUF_ERROR && stream.avail_out == 0) {
    // More data than the directory declares: see whether the stream goes on.
    char probe;
    stream.next_out = reinterpret_cast<Bytef*>(&probe);
    stream.avail_out = 1;
    status = inflate(&stream, Z_FINISH);
    if (status != Z_STREAM_END || stream.avail_out == 0) status = Z_DATA_ERROR;
  }
  const uLong produced = stream.total_out;
  inflateEnd(&stream);
  if (status != Z_STREAM_END || produced != static_cast<uLong>(expectedSize)) {
    return failure(ZipError::Damaged);
  }
  return {ZipError::None, out};
}

}  // namespace

ZipEntry readZipEntry(QByteArrayView archive, QByteArrayView name, qint64 maxSize) {
  const Bytes zip(archive);
  if (zip.size() < kEndRecordSize) return failure(ZipError::NotZip);
  const std::optional<qsizetype> end = findEndRecord(zip);
  if (!end) return failure(zip.u32(0) == kLocalHeader ? ZipError::Damaged : ZipError::NotZip);

  const quint16 entries = zip.u16(*end + 10);
  const quint32 directorySize = zip.u32(*end + 12);
  const quint32 directoryOffset = zip.u32(*end + 16);
  if (entries == 0xFFFF || directoryOffset == 0xFFFFFFFF) return failure(ZipError::Unsupported);
  if (!zip.has(directoryOffset, directorySize)) return failure(ZipError::Damaged);

  qsizetype at = directoryOffset;
  for (quint32 i = 0; i < entries; ++i) {
    if (!zip.has(at, kDirectoryEntrySize) || zip.u32(at) != kDirectoryEntry) {
      return failure(ZipError::Damaged);
    }
    const quint16 flags = zip.u16(at + 8);
    const quint16 method = zip.u16(at + 10);
    const quint32 crc = zip.u32(at + 16);
    const quint32 compressedSize = zip.u32(at + 20);
    const quint32 size = zip.u32(at + 24);
    const quint16 nameLength = zip.u16(at + 28);
    const quint16 extraLength = zip.u16(at + 30);
    const quint16 commentLength = zip.u16(at + 32);
    const quint32 localOffset = zip.u32(at + 42);
    if (!zip.has(at + kDirectoryEntrySize, nameLength)) return failure(ZipError::Damaged);
    const QByteArrayView entryName = zip.view(at + kDirectoryEntrySize, nameLength);
    at += kDirectoryEntrySize + nameLength + extraLength + commentLength;
    if (entryName != name) continue;

    if ((flags & 0x1) || compressedSize == 0xFFFFFFFF || size == 0xFFFFFFFF) {
      return failure(ZipError::Unsupported);  // encrypted, or sizes kept in ZIP64 records
    }
    if (size > maxSize) return failure(ZipError::TooLarge);
    if (!zip.has(localOffset, kLocalHeaderSize) || zip.u32(localOffset) != kLocalHeader) {
      return failure(ZipError::Damaged);
    }
    const qsizetype dataOffset = static_cast<qsizetype>(localOffset) + kLocalHeaderSize +
                                 zip.u16(localOffset + 26) + zip.u16(localOffset + 28);
    if (!zip.has(dataOffset, compressedSize)) return failure(ZipError::Damaged);
    const QByteArrayView compressed = zip.view(dataOffset, compressedSize);

    ZipEntry entry;
    if (method == 0) {
      if (compressedSize != size) return failure(ZipError::Damaged);
      entry = {ZipError::None, compressed.toByteArray()};
    } else if (method == 8) {
      entry = inflateRaw(compressed, size);
      if (entry.error != ZipError::None) return entry;
    } else {
      return failure(ZipError::Unsupported);
    }
    const uLong actualCrc = crc32(0L, reinterpret_cast<const Bytef*>(entry.data.constData()),
                                  static_cast<uInt>(entry.data.size()));
    if (actualCrc != crc) return failure(ZipError::Damaged);
    return entry;
  }
  return failure(ZipError::MissingEntry);
}

}  // namespace DocumentText
