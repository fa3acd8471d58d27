#pragma once
// Export text transforms and the font-encoding (VAV) conversion.
#include <QString>

#include <cstdint>
#include <string>

#include "engine/EngineTables.h"
#include "engine/StoredLists.h"

namespace ExportModule {

// Fills VavMasterDict and VavExpDict from the three stored font-encoding lists.
void LoadVAVReferences(KeyCodeSystemModule::EngineTables& tables,
                       const KeyCodeSystemModule::StoredLists& lists);
void LoadVAVReferences();

}  // namespace ExportModule
