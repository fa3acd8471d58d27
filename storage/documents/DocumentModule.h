#pragma once
// Documents: a new untitled document, opening a document file, forgetting the open document, the
// main window's title, and saving. Every document is edited in a working copy in the temporary
// folder (DatabaseGlobal::ItemDatabaseFile); the user's file (ItemDatabaseFileoriginal) is only
// replaced, as a whole, when the document is saved. The state lives in DocumentState.h; the main
// window is reached through DocumentView.h. File references are absolute paths, empty for none.
#include <QString>

#include "core/DocumentState.h"
#include "storage/documents/DocumentView.h"

namespace DocumentModule {

// The pause of a new document before its working copy is made, in milliseconds (just over ten
// sixtieths of a second). Tests set 0.
extern int NewDocumentSettleMs;

// Makes a new untitled document with the stored default settings and shows it.
void CreateEmptyDocument();
// Creates the working copy of a new document with its tables and first rows.
bool CreateNewDocumentFile();
// Opens a document chosen in the open dialog or handed over by the desktop, after offering to
// save the open document's changes; true when the file was opened.
bool DoOpeningJobfromFinder(const QString& file);
// Reads the file completely through a private copy, then makes that copy the working copy and
// shows the document's text and settings, unchanged; true on success. On failure one message
// says why and the open document stays exactly as it was.
bool OpenJob(const QString& file);
// Forgets the open document: empty typing area and no document state.
void SetDocumentDetailstoNil();
// The display name as the window title, the document file and the modified mark.
void SetMainWindowTitle();
// The program keeps no list of recent files.
void AddtoFiletoRecentList();

// Why the last SaveJob failed.
enum class SaveFailure {
  None,
  ReadOnlyPlace,  // the user's file or its folder cannot be written; nothing was written
  WorkingCopy,    // the working copy is missing or could not be written
  UsersFile,      // the user's file could not be replaced
};
extern SaveFailure LastSaveFailure;

// Writes the open document into its working copy and replaces the user's file with it; true when
// both were written. On failure the document stays marked as changed and one message says why,
// except for a read-only place, which is left to the caller (SaveJobOfferingSaveAs).
bool SaveJob();
// SaveJob; when the user's file lies in a read-only place, says so and offers Save As. True when
// the document was saved, there or under the new name.
bool SaveJobOfferingSaveAs();
// Save As: the dialog, the copy and the save, with the document's files set back when the dialog
// is cancelled or the copy fails. True when saved under the new name.
bool SaveJobAs();
// Asks where to save; true when a file was chosen, which is then in JobDestinationFile.
bool SelectJobSaveLocation();
// Save As without writing: the working copy goes to the chosen file, which becomes the user's file.
bool CopyJobtoNewLocation();
// "." + extension.
QString GetFileExtension(const QString& extension);

// A quit was asked for and then cancelled: closing must ask about unsaved changes again.
void QuitCancelled();

// The document's changed state and the window's modified mark, kept in step.
void MarkDocumentUnchanged();
void MarkDocumentChanged();

}  // namespace DocumentModule

namespace Globals {
// The open document's own file for the title bar: the user's file, none for a new document.
QString SetWindowProxyIcon();
}  // namespace Globals
