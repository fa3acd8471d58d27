#include "tools/StoredEncoding.h"

#include <zlib.h>

#include <QByteArray>
#include <stdexcept>

#include "engine/tables/Rc4.h"

namespace StoredEncoding {

namespace {

std::string encipher(std::string text, std::string_view key) {
  Rc4 cipher(reinterpret_cast<const uint8_t*>(key.data()), key.size());
  cipher.apply(reinterpret_cast<uint8_t*>(text.data()), text.size());
  return text;
}

}  // namespace

std::string codeFields(std::u32string_view plain) {
  std::string fields;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (i > 0) fields += "<</|\\>>";
    fields += std::to_string(static_cast<uint32_t>(plain[i]));
  }
  return fields;
}

std::string base64Lines(std::string_view bytes, std::string_view separator) {
  const QByteArray base64 =
      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
  std::string lines;
  for (qsizetype at = 0; at < base64.size(); at += 76) {
    if (at > 0) lines += separator;
    lines.append(base64.constData() + at,
                 static_cast<size_t>(std::min<qsizetype>(76, base64.size() - at)));
  }
  return lines;
}

std::string encodeText(std::u32string_view plain, std::string_view key) {
  return base64Lines(encipher(codeFields(plain), key));
}

std::string encodeHexItem(std::string_view bytes, std::string_view key) {
  const QByteArray hex =
      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex().toUpper();
  return base64Lines(encipher(hex.toStdString(), key));
}

std::string gzip(std::string_view bytes) {
  z_stream stream{};
  // 16 + the window bits asks for the gzip wrapper; zlib's own header has no name and time 0.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: deflateInit2 failed");
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
  return out;
}

std::string encipherBytes(std::string_view bytes, std::string_view key) {
  return encipher(std::string(bytes), key);
}

std::string encodeScript(std::string_view source, std::string_view key) {
  const QByteArray base64 =
      QByteArray(source.data(), static_cast<qsizetype>(source.size())).toBase64();
  const std::string item = encodeHexItem(base64.toStdString(), key);
  return base64Lines(gzip(item), "\r\r");
}

std::string encodeTypeName(std::string_view name, std::string_view key) {
  const QByteArray base64 =
      QByteArray(name.data(), static_cast<qsizetype>(name.size())).toHex().toUpper().toBase64();
  return encodeText(std::u32string(base64.begin(), base64.end()), key);
}

}  // namespace StoredEncoding
