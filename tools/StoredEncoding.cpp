#include "tools/StoredEncoding.h"

#include <QByteArray>

#include "engine/Rc4.h"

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

std::string base64Lines(std::string_view bytes) {
  const QByteArray base64 =
      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
  std::string lines;
  for (qsizetype at = 0; at < base64.size(); at += 76) {
    if (at > 0) lines += '\r';
    lines.append(base64.constData() + at, static_cast<size_t>(std::min<qsizetype>(76, base64.size() - at)));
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

}  // namespace StoredEncoding
