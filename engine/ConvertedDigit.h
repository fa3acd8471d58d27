#pragma once
// One digit under the export's number conversion: 1 makes Western digits Arabic-Indic, 2 makes
// Arabic-Indic and Extended Arabic-Indic digits Western; anything else is left as it is.
#include <cstdint>

namespace ExportModule {

inline char32_t convertedDigit(char32_t c, int32_t mode) {
  if (mode == 1) {
    if (c >= U'0' && c <= U'9') return 0x0660 + (c - U'0');
  } else if (mode == 2) {
    if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);
    if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);
  }
  return c;
}

}  // namespace ExportModule
