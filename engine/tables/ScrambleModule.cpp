/*
 * Turns stored texts back into data: base64 with line breaks removed, then RC4 under the two
 * joined key pieces. The result is then split into decimal code fields at FieldSeparator, or read
 * as hexadecimal bytes. SetKeyPiecesFromBuild fills the global key pieces, and every DoUnscramble
 * call reads them.
 */
#include "engine/tables/ScrambleModule.h"

#include "BuildSettings.h"
#include "engine/tables/CodePoints.h"
#include "engine/tables/Rc4.h"

namespace ScrambleModule {

QString KeyPiece1;
QString KeyPiece2;

void SetKeyPiecesFromBuild() {
  KeyPiece1 = QString::fromLatin1(BuildSettings::ScrambleKeyPiece1);
  KeyPiece2 = QString::fromLatin1(BuildSettings::ScrambleKeyPiece2);
}

namespace {

char32_t fieldCharacter(std::string_view field) {
  size_t at = 0;
  while (at < field.size() && field[at] == ' ') ++at;
  bool negative = false;
  if (at < field.size() && (field[at] == '-' || field[at] == '+')) negative = field[at++] == '-';
  int64_t value = 0;
  for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
    value = value * 10 + (field[at] - '0');
    if (value > 0x10FFFF) return 0;  // before the sum can overflow
  }
  if (negative || !CodePoints::isScalarValue(value)) return 0;
  return static_cast<char32_t>(value);
}

}  // namespace

std::u32string DoKUnScaramble(std::string_view fields) {
  std::u32string result;
  size_t start = 0;
  while (true) {
    // N separators give N + 1 characters, so a trailing separator adds a final U+0000.
    const size_t found = fields.find(FieldSeparator, start);
    if (found == std::string_view::npos) {
      result.push_back(fieldCharacter(fields.substr(start)));
      return result;
    }
    result.push_back(fieldCharacter(fields.substr(start, found - start)));
    start = found + FieldSeparator.size();
  }
}

QByteArray DoUnscramble(const QByteArray& data) {
  // The key is joined on each call, so it uses the pieces current at call time; if both are empty,
  // Rc4 throws std::invalid_argument.
  const QByteArray key = (KeyPiece1 + KeyPiece2).toUtf8();
  Rc4 cipher(reinterpret_cast<const uint8_t*>(key.constData()), static_cast<size_t>(key.size()));
  QByteArray result = data;
  cipher.apply(reinterpret_cast<uint8_t*>(result.data()), static_cast<size_t>(result.size()));
  return result;
}

QByteArray decodeBase64Lines(std::string_view stored) {
  QByteArray compact;
  compact.reserve(static_cast<qsizetype>(stored.size()));
  for (const char c : stored) {
    if (c != '\r' && c != '\n') compact.push_back(c);
  }
  return QByteArray::fromBase64(compact);
}

QByteArray Decrypt(std::string_view stored) {
  return QByteArray::fromHex(DoUnscramble(decodeBase64Lines(stored)));
}

}  // namespace ScrambleModule
