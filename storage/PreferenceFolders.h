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

// Makes sure one folder exists; false only when no folder is given.
bool CreatePreferenceFolders(const QString& folder, const QString& name);

// Deletes the plain files directly inside the folder; subfolders and their contents stay.
void CleanupFolder(const QString& folder);

bool CheckForVersionRepairs(const QString& version);

}  // namespace PreferenceModule
