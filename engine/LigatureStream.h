#pragma once
// The ligature rows applied while a shaped line is copied out, for rows that cannot interact
// (EngineTables::LigatureRowsIndependent): one pass gives what ApplyLigatures gives.
#include <cstddef>
#include <vector>

#include "engine/EngineTables.h"
#include "engine/UnicodeBidi.h"

namespace KeyCodeSystemModule {

// The first row whose source is (first, second), among keys sorted by their first part.
const EngineTables::LigatureKey* ligatureKeyOf(const std::vector<EngineTables::LigatureKey>& keys,
                                               char32_t first, char32_t second);

// Calls put(c) for each character of text[0..n) with the rows applied (reverse: the reversed
// sources). A pair also matches with combining marks between its letters, which then follow
// the ligature.
template <typename Put>
void forEachWithLigatures(const EngineTables& tables, const char32_t* text, size_t n, bool reverse,
                          Put&& put) {
  const auto& keys = reverse ? tables.LigatureKeysReverse : tables.LigatureKeys;
  const auto& rows = reverse ? tables.LigatureRowsReverse : tables.LigatureRows;
  const char32_t lowest = keys.empty() ? 1 : keys.front().first;
  const char32_t highest = keys.empty() ? 0 : keys.back().first;
  for (size_t i = 0; i < n;) {
    const char32_t c = text[i];
    if (c >= lowest && c <= highest) [[unlikely]] {
      size_t after = i + 1;
      while (after < n && UnicodeBidi::isCombiningMark(text[after])) ++after;
      const EngineTables::LigatureKey* key =
          after < n ? ligatureKeyOf(keys, c, text[after]) : nullptr;
      if (key) {
        for (const char32_t d : rows[key->row].second) put(d);
        for (size_t k = i + 1; k < after; ++k) put(text[k]);
        i = after + 1;
        continue;
      }
    }
    put(c);
    ++i;
  }
}

}  // namespace KeyCodeSystemModule
