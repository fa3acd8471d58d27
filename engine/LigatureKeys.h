#pragma once
// Looking up the ligature rows' letter pairs.
#include <vector>

#include "engine/EngineTables.h"

namespace KeyCodeSystemModule {

// The first row whose source is (first, second), among keys sorted by their first part.
const EngineTables::LigatureKey* ligatureKeyOf(const std::vector<EngineTables::LigatureKey>& keys,
                                               char32_t first, char32_t second);

}  // namespace KeyCodeSystemModule
