#include "core/TextNumber.h"

#include <charconv>
#include <string>

namespace TextNumber {

double leadingNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;

  // Collect the longest run of characters that can belong to a decimal number; from_chars then
  // takes the longest valid prefix of it.
  std::string digits;
  for (qsizetype j = i; j < text.size() && digits.size() < 400; ++j) {
    const char16_t c = text[j].unicode();
    const bool numeric =
        (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
    if (!numeric) break;
    digits.push_back(static_cast<char>(c));
  }
  const char* begin = digits.data();
  if (!digits.empty() && digits.front() == '+') ++begin;  // from_chars takes no plus sign
  double value = 0;
  const auto result = std::from_chars(begin, digits.data() + digits.size(), value);
  if (result.ec != std::errc()) return 0;
  return value;
}

}  // namespace TextNumber
