#include "controls/FileDialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

QString FileDialogService::openFile(const QString& title, const QString& startFolder,
                                    const QString& filter) {
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder, filter);
}

QString FileDialogService::saveFile(const QString& title, const QString& startFolder,
                                    const QString& suggestedName, const QString& filter) {
  // The caller decides what happens to an existing file: the dialog only asks for a name.
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                      QDir(startFolder).filePath(suggestedName), filter);
}
