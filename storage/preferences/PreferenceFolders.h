#pragma once
// The per-user folder layout: where each folder kind lies, making sure a folder exists, emptying
// the temporary folder, and the fresh settings dictionaries of start-up. Folders are absolute
// paths; an empty path means no folder.
#include <QString>
#include <cstdint>

namespace PreferenceModule {

// Counts every call of CreatePreferenceFolders in the run; its messages show the count.
extern int32_t CreateFolderErrorNumber;

// Gives each of the six settings dictionaries a new, empty dictionary.
void InitializeDictionaries();

// The folder a kind names (letter case ignored), or empty for an unknown kind or a platform
// folder that cannot be found. A child kind whose parent's global is still empty throws the
// nil-object kind. Creates and checks nothing.
QString GetCompatibleFileLocation(const QString& kind);

// Makes sure one folder exists; false only when no folder is given. A folder that cannot be made is
// reported unless the caller reports it in its own words.
bool CreatePreferenceFolders(const QString& folder, const QString& name, bool reportFailure = true);

// Where the support folder lies (the application-data folder's "Morvanti" / "Arabic Kalvo 5.2",
// which holds the temporary folder), known before start-up fills the folder globals; empty when
// the platform has no application-data folder.
QString SupportFolderLocation();

// Deletes the plain files directly inside the folder; subfolders and their contents stay.
void CleanupFolder(const QString& folder);

bool CheckForVersionRepairs(const QString& version);

}  // namespace PreferenceModule
