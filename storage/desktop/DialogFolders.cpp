/*
 * Chooses where the save and import dialogs start. A remembered folder is used when it is still an
 * absolute, existing folder; otherwise the documents location, then the home folder. folderOf
 * turns a chosen file into the folder to remember.
 */
#include "storage/desktop/DialogFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DialogFolders {

QString LastSaveFolder;
QString LastImportFolder;

QString defaultFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isAbsolute() && QFileInfo(documents).isDir())
    return documents;
  return QDir::homePath();
}

QString startFolder(const QString& lastUsed) {
  const QFileInfo last(lastUsed);
  // A relative lastUsed is refused even when it exists, since it would resolve against the current
  // directory.
  if (!lastUsed.isEmpty() && last.isAbsolute() && last.isDir()) return last.absoluteFilePath();
  return defaultFolder();
}

QString folderOf(const QString& chosenFile) {
  if (chosenFile.isEmpty()) return {};
  return QFileInfo(chosenFile).absolutePath();
}

}  // namespace DialogFolders
