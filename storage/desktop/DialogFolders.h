#pragma once
// Where the save and import dialogs start: the folder last used with that dialog while it still
// exists, else the platform's documents folder. Never the folder the program was started from,
// which for a program started from a desktop launcher is no place the user chose.
#include <QString>

namespace DialogFolders {

// The folder last chosen in the save dialog of a new document and in the import dialog, for the
// run.
extern QString LastSaveFolder;
extern QString LastImportFolder;

// The user's documents folder, else the home folder; always an absolute path.
QString defaultFolder();
// lastUsed when it names an existing folder, else defaultFolder().
QString startFolder(const QString& lastUsed);
// The absolute folder of a chosen file; empty for an empty path.
QString folderOf(const QString& chosenFile);

}  // namespace DialogFolders
