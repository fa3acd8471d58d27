#pragma once
// Looking up the ligature rows' sources, as the loaded tables index them.
#include <vector>

#include "engine/tables/EngineTables.h"

namespace KeyCodeSystemModule {

// The characters of every row's source, in both letter orders, sorted. No match reaches across a
// place before a character that is none of them and no mark: the rows over the text on each side
// of it give what they give over the whole text.
std::vector<char32_t> ligatureSourceCharacters(const EngineTables& tables);

// The first row whose source is (first, second), among keys sorted by their first part.
const EngineTables::LigatureKey* ligatureKeyOf(const std::vector<EngineTables::LigatureKey>& keys,
                                               char32_t first, char32_t second);

}  // namespace KeyCodeSystemModule
