/*
 * Defines the folder path globals declared in DatabaseGlobal.h. Each starts empty until start-up
 * fills it in.
 */
#include "storage/settings/DatabaseGlobal.h"

namespace DatabaseGlobal {
QString TempFolder;
QString HelpFolder;
QString ArabicKalvoMasterSupportFolder;
QString ArabicKalvoSupportFolder;
QString ArabicKalvoMasterPreferecesFolder;
QString ArabicKalvoPreferecesFolder;
QString ResourcesFolder;
QString FontsPDFFolder;
QString IconFolder;
QString LocalDatabaseFolder;
QString ScriptsFolder;
}  // namespace DatabaseGlobal
