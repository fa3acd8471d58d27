#pragma once
// Which numbers read from a table or a text are characters: the one place that says so, so that
// the tables, the export and the keys agree on the edges.
#include <cstdint>

namespace CodePoints {

// A Unicode scalar value: U+0000 to U+10FFFF without the surrogates, which are halves of UTF-16
// pairs and no characters of their own. Any integer type converts without loss.
constexpr bool isScalarValue(int64_t code) {
  return code >= 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// A code that a character table (a layout's keys, the vav chart's second letters) gives for a
// character: a scalar value other than 0, which those tables hold where there is none.
constexpr bool isCharacterCode(int64_t code) { return code != 0 && isScalarValue(code); }

}  // namespace CodePoints
