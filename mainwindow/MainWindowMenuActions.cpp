// The main window's menu commands: the document commands and the editing and layout commands.
// Each document command returns false, so the application's handler of the same item runs next.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>

#include "controls/CanvasButtonClass.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "mainwindow/MainWindow.h"
#include "storage/documents/DialogModule.h"
#include "storage/documents/DocumentModule.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JobGlobals.h"

namespace {
// Shows the working copy's file and change state in the title bar.
void showFileAndChangeMark(MainWindow& window) {
  if (DatabaseGlobal::ItemDatabaseFile.isEmpty()) return;
  window.SetProxyFile(Globals::SetWindowProxyIcon());
  window.SetModifiedMark(DocumentModule::JobNotSaved);
}

}  // namespace

void MainWindow::SaveDocument() {
  UpdateControltoDictionary();
  if (DocumentModule::TemporaryDocument) {
    const QString workingCopy = DatabaseGlobal::ItemDatabaseFile;
    if (DocumentModule::CopyJobtoNewLocation()) {
      // A failed save has said why; the text stays in the window, marked changed.
      if (DocumentModule::SaveJob()) DocumentModule::SetMainWindowTitle();
    } else {
      // Cancelled or not copied: the document goes on as the untitled one it was.
      DatabaseGlobal::SetItemDatabaseFile(workingCopy);
      DatabaseGlobal::ItemDatabaseFileoriginal.clear();
      DocumentModule::TemporaryDocument = true;
      DocumentModule::JobNotSaved = true;
    }
  } else {
    // A read-only place offers Save As; any other failure has said why.
    DocumentModule::SaveJobOfferingSaveAs();
  }
  showFileAndChangeMark(*this);
}

bool MainWindow::FileSaveAs_Action() {
  if (DocumentModule::JobOpened) DocumentModule::SaveJobAs();
  showFileAndChangeMark(*this);
  return false;
}

bool MainWindow::Fileopen_Action() {
  bool keptChanges = false;
  if (DocumentModule::JobNotSaved) {
    Globals::Messages(
        QStringLiteral("Please close the current document before opening a new document"));
    if (ClosingDocument()) return false;
    // "Don't Save" leaves the flag set: the text is only dropped once another file is open.
    keptChanges = DocumentModule::JobNotSaved;
    DocumentModule::JobNotSaved = false;
  }
  const QString file = DialogModule::Dialog_Open_ArabicKalvoFile(
      QString(), QString(), QStringLiteral("Dialog_Open_ArabicKalvoFile"));
  // A file that was opened comes unchanged; without one the document stays as it was.
  if (file.isEmpty() || !DocumentModule::DoOpeningJobfromFinder(file))
    DocumentModule::JobNotSaved = keptChanges;
  return false;
}

bool MainWindow::FileNew_Action() {
  DoClose(false, false);
  // The window stays for the new document the application's New makes next: neither the
  // discarded document's close permission nor the quit permission may carry over to it.
  ReadyToClose = false;
  DocumentModule::SafeForQuit = false;
  return false;
}

bool MainWindow::FileSave_Action() {
  SaveDocument();
  return false;
}

bool MainWindow::FileClose_Action() {
  DoClose(false, true);
  return false;
}

bool MainWindow::EditCut_Action() {
  ArabicTextArea()->cut();
  return true;
}

bool MainWindow::EditCopy_Action() {
  ArabicTextArea()->copy();
  return true;
}

bool MainWindow::EditClear_Action() {
  QTextCursor cursor = ArabicTextArea()->textCursor();
  cursor.removeSelectedText();
  ArabicTextArea()->setTextCursor(cursor);
  return true;
}

bool MainWindow::EditPaste_Action() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data && data->hasText()) ArabicTextArea()->PutInText(data->text());
  ArabicTextArea()->SetAlignment();
  return true;
}

bool MainWindow::EditUndoMenu_Action() {
  ArabicTextArea()->Undo();
  return true;
}

bool MainWindow::EditRedoMenu_Action() {
  ArabicTextArea()->Redo();
  return true;
}

bool MainWindow::EditSelectAll_Action() {
  // The typing area is where the user types: Select All selects its text.
  ArabicTextArea()->setFocus();
  ArabicTextArea()->selectAll();
  return false;
}

bool MainWindow::KeyboardEnableArabic_Action(bool itemChecked) {
  if (itemChecked) {
    LatinInputButton()->DoToggle();
  } else {
    ArabicInputButton()->DoToggle();
  }
  return true;
}

bool MainWindow::chooseInputMethod(int32_t method) {
  SettingsDict& preferences = Errors::requireObject(JobGlobals::Preferences, "Preferences");
  const QString key = QStringLiteral("InputMethodPopupMenu");
  const bool changed = SettingConvert::toInt32(preferences.value(key)) != method;
  preferences.set(key, method);
  UpdateDisplay(QString());
  // The document's settings changed: it has something to save.
  if (changed) DocumentModule::MarkDocumentChanged();
  return true;
}
