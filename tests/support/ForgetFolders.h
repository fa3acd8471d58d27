#pragma once
// Empties every folder global that start-up fills in, so that a test starts with none laid out.
#include <QString>

#include "storage/settings/DatabaseGlobal.h"

inline void forgetFolders() {
  using namespace DatabaseGlobal;
  for (QString* g :
       {&TempFolder, &HelpFolder, &ArabicKalvoMasterSupportFolder, &ArabicKalvoSupportFolder,
        &ArabicKalvoMasterPreferecesFolder, &ArabicKalvoPreferecesFolder, &ResourcesFolder,
        &FontsPDFFolder, &IconFolder, &LocalDatabaseFolder, &ScriptsFolder})
    g->clear();
}
