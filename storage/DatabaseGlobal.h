#pragma once
// The folder globals that start-up fills in; empty means "no folder".
#include <QString>

namespace DatabaseGlobal {
extern QString TempFolder;
extern QString HelpFolder;
extern QString ArabicKalvoMasterSupportFolder;
extern QString ArabicKalvoSupportFolder;
extern QString ArabicKalvoMasterPreferecesFolder;
extern QString ArabicKalvoPreferecesFolder;
extern QString ResourcesFolder;
extern QString FontsPDFFolder;
extern QString IconFolder;
extern QString LocalDatabaseFolder;
extern QString ScriptsFolder;
}  // namespace DatabaseGlobal
