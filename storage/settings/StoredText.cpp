/*
 * Turns bytes into the compressed-file form and back, and into base64 text broken into lines and
 * back. decompress gives back what compress took for data up to MaxUncompressedLength.
 */
#include "storage/settings/StoredText.h"

#include <zlib.h>

namespace StoredText {

QByteArray compress(const QByteArray& data) {
  QByteArray out(4, '\0');
  const auto n = static_cast<quint32>(data.size());
  // The length goes first, big-endian: 300 bytes give 00 00 01 2C.
  out[0] = static_cast<char>((n >> 24) & 0xFF);
  out[1] = static_cast<char>((n >> 16) & 0xFF);
  out[2] = static_cast<char>((n >> 8) & 0xFF);
  out[3] = static_cast<char>(n & 0xFF);
  if (data.isEmpty()) return out;

  // compressBound is the worst case, so one call fills the buffer; bound then becomes the real
  // size used by the truncate.
  uLongf bound = compressBound(static_cast<uLong>(data.size()));
  QByteArray packed(static_cast<qsizetype>(bound), '\0');
  const int rc = compress2(reinterpret_cast<Bytef*>(packed.data()), &bound,
                           reinterpret_cast<const Bytef*>(data.constData()),
                           static_cast<uLong>(data.size()), 9);
  if (rc != Z_OK) throw std::bad_alloc();
  packed.truncate(static_cast<qsizetype>(bound));
  return out + packed;
}

std::optional<QByteArray> decompress(const QByteArray& compressed) {
  if (compressed.size() < 4) return std::nullopt;
  const auto* b = reinterpret_cast<const unsigned char*>(compressed.constData());
  const qint32 n = static_cast<qint32>((quint32(b[0]) << 24) | (quint32(b[1]) << 16) |
                                       (quint32(b[2]) << 8) | quint32(b[3]));
  // A header with its high bit set reads as negative here and is refused like a length over the
  // cap.
  if (n < 0 || n > MaxUncompressedLength) return std::nullopt;
  const QByteArray stream = compressed.mid(4);
  if (stream.isEmpty()) {
    if (n == 0) return QByteArray();
    return std::nullopt;
  }

  // Inflate into a buffer of exactly the declared length; one byte more would mean the header lies.
  QByteArray out(static_cast<qsizetype>(n) + 1, '\0');
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
  zs.avail_in = static_cast<uInt>(stream.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&zs, Z_FINISH);
  const uLong produced = zs.total_out;
  inflateEnd(&zs);
  // With n = 10 the buffer holds 11 bytes. A stream yielding more stops with 11 produced, short of
  // its end, and is refused; one yielding 9 ends with 9 produced and is refused too.
  if (rc != Z_STREAM_END || produced != static_cast<uLong>(n)) return std::nullopt;
  out.truncate(n);
  return out;
}

QString toBase64Lines(const QByteArray& bytes) {
  const QByteArray encoded = bytes.toBase64();
  QString out;
  // Reserves the encoded text plus one line feed per 76 characters; 100 characters become lines of
  // 76 and 24.
  out.reserve(encoded.size() + encoded.size() / 76 + 1);
  for (qsizetype i = 0; i < encoded.size(); i += 76) {
    if (i > 0) out += u'\n';
    out += QString::fromLatin1(encoded.mid(i, 76));
  }
  return out;
}

QByteArray fromBase64Lines(const QString& text) {
  QByteArray compact = text.toLatin1();
  compact.replace('\r', QByteArray()).replace('\n', QByteArray());
  auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
  // Any non-base64 character left after line breaks are removed makes the result empty rather than
  // partly decoded.
  if (!result) return {};
  return *result;
}

}  // namespace StoredText
