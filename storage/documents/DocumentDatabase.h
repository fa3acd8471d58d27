#pragma once
// A document's database (the working copy at DatabaseGlobal::ItemDatabaseFile): its tables, the
// rows of a new document and the save of the document's settings.
#include <QString>

namespace PreferenceModule {

// The table list of a new document: an empty first field, then three names.
inline constexpr char DocumentTableList[] = ":Preferences:JobInfo:DocumentSettings";

// Creates the database at DatabaseGlobal::ItemDatabaseFile and the tables named in the
// ":"-separated list. An existing file is refused (false, silently) unless reuse is set.
bool CreateItemDatabaseFile(const QString& list, bool reuse);
// Inserts the DocumentSettings row of a new document; false when it was not stored.
bool SetDocumentDicDefaults();
// Reloads the stored default settings into JobGlobals::Preferences and inserts them as the
// document's Preferences row; false when it was not stored.
bool SetJobPreferences();
// Stores JobGlobals::Preferences over the document's Preferences row; false when nothing was
// stored.
bool SaveItemPreferences();

}  // namespace PreferenceModule
