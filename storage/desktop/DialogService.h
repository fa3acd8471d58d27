#pragma once
// Every file dialog goes through this service, so that the program shows real dialogs while tests
// answer them. An empty path means the user cancelled.
#include <QString>
#include <memory>

namespace Services {

class DialogService {
 public:
  virtual ~DialogService() = default;
  // filter is in the dialog-filter form of FileTypes::FileType::dialogFilter().
  virtual QString openFile(const QString& title, const QString& startFolder,
                           const QString& filter) = 0;
  // defaultSuffix (without the dot) is added to a name typed without one before the dialog asks
  // whether to replace an existing file, so the question names the file that would be replaced.
  virtual QString saveFile(const QString& title, const QString& startFolder,
                           const QString& suggestedName, const QString& filter,
                           const QString& defaultSuffix) = 0;
};

// The installed service; until one is installed every dialog is cancelled.
DialogService& dialogs();
void setDialogService(std::shared_ptr<DialogService> service);

}  // namespace Services
