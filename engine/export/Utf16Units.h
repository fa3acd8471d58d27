#pragma once
// One character written as UTF-16 where the export writes its result: one unit for a character
// of the BMP, a surrogate pair for one above it.
#include <cstdint>

namespace ExportModule {

// Writes c at at, which has room for two units; returns where the next unit goes.
inline char16_t* putUtf16(char16_t* at, char32_t c) {
  if (c < 0x10000) [[likely]] {
    *at++ = static_cast<char16_t>(c);
  } else {
    *at++ = static_cast<char16_t>(0xD7C0 + (c >> 10));
    *at++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
  return at;
}

}  // namespace ExportModule
