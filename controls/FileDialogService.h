#pragma once
// The program's dialog service: real file dialogs.
#include "storage/desktop/DialogService.h"

class FileDialogService final : public Services::DialogService {
 public:
  QString openFile(const QString& title, const QString& startFolder,
                   const QString& filter) override;
  QString saveFile(const QString& title, const QString& startFolder, const QString& suggestedName,
                   const QString& filter, const QString& defaultSuffix) override;
};
