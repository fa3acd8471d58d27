/*
 * Answers mirrored-glyph and bracket-pair lookups from the generated sorted pair tables. A
 * property-word check first skips the binary search for characters without the property. The ASCII
 * answers are worked out on first use and kept in function-local arrays.
 */
#include "engine/tables/UnicodeBidi.h"

#include <algorithm>
#include <array>

namespace UnicodeBidi {

namespace {

// Binary search over pairs sorted by from; a code point that is not found gives missing.
char32_t find(const Data::Pair* pairs, int count, char32_t c, char32_t missing) {
  const Data::Pair* end = pairs + count;
  const Data::Pair* found = std::lower_bound(
      pairs, end, c, [](const Data::Pair& p, char32_t key) { return p.from < key; });
  return found != end && found->from == c ? found->to : missing;
}

char32_t mirroredBySearch(char32_t c) {
  if (!(propertiesOf(c) & Bits::Mirrored)) return c;
  return find(Data::Mirrors, Data::MirrorsCount, c, c);
}

char32_t bracketKeyBySearch(char32_t c) {
  if (bracketType(propertiesOf(c)) == NoBracket) return 0;
  return find(Data::Brackets, Data::BracketsCount, c, 0);
}

// The answers for ASCII, where most brackets of a line are, worked out once from the tables.
using AsciiAnswers = std::array<char32_t, 128>;
AsciiAnswers asciiAnswers(char32_t (*answer)(char32_t)) {
  AsciiAnswers answers{};
  for (char32_t c = 0; c < answers.size(); ++c) answers[c] = answer(c);
  return answers;
}

}  // namespace

char32_t mirrored(char32_t c) {
  static const AsciiAnswers ascii = asciiAnswers(mirroredBySearch);
  return c < ascii.size() ? ascii[c] : mirroredBySearch(c);
}

bool mirrorsStayInBmp() {
  // Pairs whose from lies above the BMP do not count, since only BMP characters are in question.
  static const bool stay =
      std::all_of(Data::Mirrors, Data::Mirrors + Data::MirrorsCount,
                  [](const Data::Pair& p) { return p.from >= 0x10000 || p.to < 0x10000; });
  return stay;
}

char32_t bracketKey(char32_t c) {
  static const AsciiAnswers ascii = asciiAnswers(bracketKeyBySearch);
  return c < ascii.size() ? ascii[c] : bracketKeyBySearch(c);
}

}  // namespace UnicodeBidi
