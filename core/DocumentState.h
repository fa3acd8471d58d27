#pragma once
// The state of the open document: read by the menus and the main window to enable commands and to
// decide whether to ask before closing; kept in step by the document routines and the typing area.
// Main thread only. File references are paths; empty means none.
#include <QString>
#include <cstdint>

namespace DocumentModule {

extern bool JobOpened;              // a document is open in the main window
extern bool JobNotSaved;            // the document has changes that are not saved
extern bool TemporaryDocument;      // a new document never saved under a name of the user's
extern bool SafeForQuit;            // the main window may close without asking again; never reset
extern bool UndoEnabled;            // an undo step exists in the history that changed last
extern bool RedoEnabled;            // a redo step exists in the history that changed last
extern bool ArabicInputEnabled;     // typed keys are mapped to Arabic
extern int32_t TextAlignmentValue;  // 0 left, 1 right, 2 centred
extern int32_t NumberFormatValue;   // digits typed without a mapping: 1 Arabic-Indic, 2 Latin
extern QString JobDestinationFile;  // the file chosen in the save dialog
extern bool JobFileClickedinFinder;
extern QString JobFileClickedinFinderFolderItem;

// Puts every global back to its start value (for tests; the program never calls it).
void ResetDocumentState();

}  // namespace DocumentModule

namespace PreferenceProperties {
extern QString DisplayJobName;  // the main window's title and the stored job name
}  // namespace PreferenceProperties
