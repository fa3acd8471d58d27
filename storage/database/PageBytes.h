#pragma once
// Numbers as a database page stores them, read from its bytes.
#include <QByteArrayView>
#include <optional>

namespace PageBytes {

// An SQLite variable-length integer at `at` of bytes, which moves past it; none when it runs
// past end (at most bytes.size()).
inline std::optional<quint64> varint(QByteArrayView bytes, qsizetype& at, qsizetype end) {
  quint64 value = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return std::nullopt;
    const auto b = static_cast<quint8>(bytes[at++]);
    if (i == 8) return (value << 8) | b;
    value = (value << 7) | (b & 0x7F);
    if (!(b & 0x80)) return value;
  }
  return std::nullopt;
}

}  // namespace PageBytes
