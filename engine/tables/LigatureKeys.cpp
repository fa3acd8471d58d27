/*
 * Looks up pairs in, and gathers the characters of, the ligature sources that the table loader
 * indexes and sorts.
 */
#include "engine/tables/LigatureKeys.h"

#include <algorithm>

namespace KeyCodeSystemModule {

const EngineTables::LigatureKey* ligatureKeyOf(const std::vector<EngineTables::LigatureKey>& keys,
                                               char32_t first, char32_t second) {
  // lower_bound finds the first key with this first part. A scan over the keys sharing that first
  // part then matches the second; a missing pair gives nullptr.
  auto key = std::lower_bound(
      keys.begin(), keys.end(), first,
      [](const EngineTables::LigatureKey& k, char32_t value) { return k.first < value; });
  for (; key != keys.end() && key->first == first; ++key) {
    if (key->second == second) return &*key;
  }
  return nullptr;
}

std::vector<char32_t> ligatureSourceCharacters(const EngineTables& tables) {
  std::vector<char32_t> characters;
  for (const auto* rows : {&tables.LigatureRows, &tables.LigatureRowsReverse}) {
    for (const auto& [source, ligature] : *rows)
      characters.insert(characters.end(), source.begin(), source.end());
  }
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  return characters;
}

}  // namespace KeyCodeSystemModule
