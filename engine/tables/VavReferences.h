#pragma once
// The font encoding's tables: which code points it writes as a pair of others.
#include "engine/tables/EngineTables.h"
#include "engine/tables/StoredLists.h"

namespace ExportModule {

// Fills VavMasterDict and VavExpDict from the three stored font-encoding lists.
void LoadVAVReferences(KeyCodeSystemModule::EngineTables& tables,
                       const KeyCodeSystemModule::StoredLists& lists);
void LoadVAVReferences();

}  // namespace ExportModule
