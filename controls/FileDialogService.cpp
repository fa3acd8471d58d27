#include "controls/FileDialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "storage/desktop/DialogFolders.h"

QString FileDialogService::openFile(const QString& title, const QString& startFolder,
                                    const QString& filter) {
  // A dialog without a folder would start in the working directory.
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), title,
                                      DialogFolders::startFolder(startFolder), filter);
}

QString FileDialogService::saveFile(const QString& title, const QString& startFolder,
                                    const QString& suggestedName, const QString& filter,
                                    const QString& defaultSuffix) {
  QFileDialog dialog(QApplication::activeWindow(), title, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Added before the dialog asks whether to replace an existing file, so it asks about the file
  // that would really be replaced.
  dialog.setDefaultSuffix(defaultSuffix);
  dialog.selectFile(QDir(DialogFolders::startFolder(startFolder)).filePath(suggestedName));
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}
