#pragma once
// Which applications the desktop would open a file with, read the way the desktop reads it: the
// launcher entries (.desktop files) of the application folders and the associations of the
// mimeapps.list files. Opening a file through the desktop's opener "succeeds" as soon as the
// opener starts, also when nothing handles the type, so the program asks here first.
#include <QString>
#include <QStringList>

namespace Platform {

struct ApplicationFolders {
  QStringList applications;   // folders of launcher entries, the one that wins first
  QStringList mimeappsLists;  // mimeapps.list files, the one that wins first
};

// The folders of this user and system (XDG_DATA_HOME, XDG_DATA_DIRS, XDG_CONFIG_HOME,
// XDG_CONFIG_DIRS and the desktops of XDG_CURRENT_DESKTOP), read at each call.
ApplicationFolders userApplicationFolders();

// Whether an installed, not hidden launcher entry handles one of the MIME types: it names the type
// itself and no association removes it, or a default or added association names it.
bool hasApplicationFor(const QStringList& mimeTypes, const ApplicationFolders& folders);

// The same for a file, by its MIME type (and that type's aliases), in the user's folders.
bool hasApplicationForFile(const QString& path);

}  // namespace Platform
