#include "update/MacRoman.h"

namespace {
constexpr char16_t kHighHalf[128] = {
#include "update/MacRomanTable.inc"
};
}  // namespace

namespace MacRoman {

QString decode(const QByteArray& bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    *out++ = QChar(byte < 0x80 ? char16_t(byte) : kHighHalf[byte - 0x80]);
  }
  return text;
}

}  // namespace MacRoman
