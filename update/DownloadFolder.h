#pragma once
// Where a downloaded release is saved: the desktop, except when the desktop folder is the home
// folder itself (xdg-user-dirs' choice where there is no Desktop folder), where a file of the
// server's choosing could be one that the login shell or the desktop reads. There it goes into
// a folder of the program's own.
#include <QString>

namespace DownloadFolder {

inline const QString OwnFolderName = QStringLiteral("Arabic Kalvo Downloads");

// desktop: the desktop folder (empty counts as the home); home: the user's home folder.
QString forReleases(const QString& desktop, const QString& home);

}  // namespace DownloadFolder
