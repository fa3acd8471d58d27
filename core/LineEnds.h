#pragma once
// What ends a line in text the program takes in from the typing area or a title: CR, LF and the
// Unicode line and paragraph separators. (The export's own stages see only CR and LF, since
// everything else has become CR before them.)

inline constexpr bool isLineEnd(char32_t c) {
  return c == U'\r' || c == U'\n' || c == 0x2028 || c == 0x2029;
}
