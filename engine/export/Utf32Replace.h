#pragma once
// Every occurrence of a code-point string replaced, left to right and without overlaps; what goes
// in is not searched again.
#include <string>
#include <string_view>

namespace Utf32Text {

// out is scratch space, which a caller that replaces often keeps between calls; text is left as
// it was when from does not occur (or is empty).
inline void replaceAll(std::u32string& text, std::u32string_view from, std::u32string_view to,
                       std::u32string& out) {
  if (from.empty()) return;
  size_t found = text.find(from);
  if (found == std::u32string::npos) return;
  out.clear();
  out.reserve(text.size());
  size_t at = 0;
  while (found != std::u32string::npos) {
    out.append(text, at, found - at);
    out += to;
    at = found + from.size();
    found = text.find(from, at);
  }
  out.append(text, at, std::u32string::npos);
  text.swap(out);
}

}  // namespace Utf32Text
