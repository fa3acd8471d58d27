#pragma once
// Documents: a new untitled document, opening a document file, forgetting the open document, the
// main window's title, and saving. Every document is edited in a working copy in the temporary
// folder (DatabaseGlobal::ItemDatabaseFile); the user's file (ItemDatabaseFileoriginal) is only
// replaced, as a whole, when the document is saved. The state lives in DocumentState.h; the main
// window is reached through DocumentView.h. File references are absolute paths, empty for none.
#include <QString>

#include "storage/DocumentState.h"
#include "storage/DocumentView.h"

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
// Copies the file to a working copy and shows its text and settings; true on success.
bool OpenJob(const QString& file);
// Forgets the open document: empty typing area and no document state.
void SetDocumentDetailstoNil();
// The display name as the window title, the document file and the modified mark.
void SetMainWindowTitle();
// The program keeps no list of recent files.
void AddtoFiletoRecentList();

// Writes the open document into its working copy and replaces the user's file with it; true when
// both were written. On failure the document stays marked as changed.
bool SaveJob();
// Asks where to save; true when a file was chosen, which is then in JobDestinationFile.
bool SelectJobSaveLocation();
// Save As without writing: the working copy goes to the chosen file, which becomes the user's file.
bool CopyJobtoNewLocation();
// "." + extension.
QString GetFileExtension(const QString& extension);

// A quit was asked for and then cancelled: closing must ask about unsaved changes again.
void QuitCancelled();

}  // namespace DocumentModule

namespace Globals {
// The open document's own file for the title bar: the user's file, none for a new document.
QString SetWindowProxyIcon();
}  // namespace Globals
