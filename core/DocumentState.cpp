#include "core/DocumentState.h"

#include "core/PreferenceProperties.h"

namespace DocumentModule {

bool JobOpened = true;
bool JobNotSaved = false;
bool TemporaryDocument = false;
bool SafeForQuit = false;
bool UndoEnabled = false;
bool RedoEnabled = false;
bool ArabicInputEnabled = false;
int32_t TextAlignmentValue = 0;
int32_t NumberFormatValue = 0;
QString JobDestinationFile;
bool JobFileClickedinFinder = false;
QString JobFileClickedinFinderFolderItem;

void ResetDocumentState() {
  JobOpened = true;
  JobNotSaved = false;
  TemporaryDocument = false;
  SafeForQuit = false;
  UndoEnabled = false;
  RedoEnabled = false;
  ArabicInputEnabled = false;
  TextAlignmentValue = 0;
  NumberFormatValue = 0;
  JobDestinationFile.clear();
  JobFileClickedinFinder = false;
  JobFileClickedinFinderFolderItem.clear();
  PreferenceProperties::DisplayJobName.clear();
}

}  // namespace DocumentModule

// PreferenceProperties::DisplayJobName is defined with the other document properties.
