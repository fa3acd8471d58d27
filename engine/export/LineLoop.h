#pragma once
// The one line loop of the export. By the time a text reaches it every other line end has become
// CR, so a line ends at CR, LF or CR LF only (the typing area's own line ends are core/LineEnds.h).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ExportModule {

// The first CR or LF of text[at, size), or size. UTF-16 is looked at four units at a time: a
// long line is read at about the speed of memory.
template <typename Unit>
size_t lineEndFrom(const Unit* text, size_t at, size_t size) {
  const auto isLineEnd = [](Unit c) { return c == Unit(u'\r') || c == Unit(u'\n'); };
  if constexpr (sizeof(Unit) == 2) {
    // The test is true for a block with a unit below U+000E (CR is U+000D, LF U+000A) and only
    // then: a block without one holds no line end.
    constexpr uint64_t ones = 0x0001000100010001, tops = 0x8000800080008000;
    for (; at + 4 <= size; at += 4) {
      uint64_t block;
      std::memcpy(&block, text + at, sizeof block);
      if (!((block - ones * 0x0E) & ~block & tops)) [[likely]]
        continue;
      for (size_t i = at; i < at + 4; ++i) {
        if (isLineEnd(text[i])) return i;
      }
    }
  }
  while (at < size && !isLineEnd(text[at])) ++at;
  return at;
}

// Where the line after the line end at end begins: CR LF is one line end.
template <typename Unit>
size_t nextLineStart(std::basic_string_view<Unit> text, size_t end) {
  const size_t at = end + 1;
  return text[end] == Unit(u'\r') && at < text.size() && text[at] == Unit(u'\n') ? at + 1 : at;
}

// Calls line(start, end, hasBreak) for each line of text, split at CR, LF or CR LF: the one line
// loop of the export. Unit is char16_t or char32_t.
template <typename Unit, typename Line>
void forEachLine(std::basic_string_view<Unit> text, Line line) {
  const size_t size = text.size();
  for (size_t at = 0;;) {
    const size_t end = lineEndFrom(text.data(), at, size);
    const bool hasBreak = end < size;
    line(at, end, hasBreak);
    if (!hasBreak) return;
    at = nextLineStart(text, end);
  }
}

}  // namespace ExportModule
