/*
 * Reads leading numbers from stored texts: as clamped Int32 values through TextNumber's decimal
 * reader, or as hexadecimal values scanned here.
 */
#include "engine/tables/NumberText.h"

#include <QString>
#include <cmath>
#include <limits>

#include "core/TextNumber.h"

namespace KeyCodeSystemModule {

int32_t readInt32(QStringView text) {
  const double value = TextNumber::leadingNumber(text);
  // A NaN result, from a text with no number, gives 0. The final cast truncates toward zero, so
  // 12.9 gives 12.
  if (std::isnan(value)) return 0;
  if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t readInt32(std::u32string_view text) {
  // Numbers are short; only the leading part matters.
  const std::u32string_view head = text.substr(0, 64);
  return readInt32(QString::fromUcs4(head.data(), static_cast<qsizetype>(head.size())));
}

int64_t readHex(std::u32string_view text) {
  size_t at = 0;
  while (at < text.size() && text[at] == U' ') ++at;
  int64_t value = 0;
  for (; at < text.size(); ++at) {
    const char32_t c = text[at];
    int digit;
    if (c >= U'0' && c <= U'9')
      digit = static_cast<int>(c - U'0');
    else if (c >= U'a' && c <= U'f')
      digit = static_cast<int>(c - U'a' + 10);
    else if (c >= U'A' && c <= U'F')
      digit = static_cast<int>(c - U'A' + 10);
    else
      break;
    value = value * 16 + digit;
    // Clamped as soon as the value passes 0x7FFFFFFF, before further digits could overflow it.
    if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return value;
}

}  // namespace KeyCodeSystemModule
