// The main window's side of the document: the view the document routines talk to, the save
// question, and closing.
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "controls/ControlLifecycle.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "core/MessageService.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/MainWindowRules.h"
#include "mainwindow/WrapCanvasClass.h"
#include "storage/documents/DocumentModule.h"
#include "storage/settings/JobGlobals.h"

void MainWindow::Show() {
  // Placed by the program, centred on the screen, before it first shows: a window manager left to
  // place it puts it beside the windows already on screen (an update offer that came up first),
  // or in a corner of the screen when it fits nowhere beside them.
  if (!isVisible() && !testAttribute(Qt::WA_Moved)) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  }
  show();
  raise();
  activateWindow();
}

void MainWindow::Hide() { hide(); }

void MainWindow::SetTitle(const QString& title) {
  title_ = title;
  // The untitled document's name carries a star of its own; the title shows one star at most, the
  // modified mark, which Qt draws where the placeholder stands.
  QString shown = title;
  if (shown.endsWith(u'*')) shown.chop(1);
  setWindowTitle(shown + QStringLiteral("[*]"));
}

QString MainWindow::Text() const { return ArabicTextArea()->Text(); }

void MainWindow::SetText(const QString& text) { ArabicTextArea()->SetText(text); }

void MainWindow::ResetUndoEngine() { ArabicTextArea()->ResetUndoEngine(); }

void MainWindow::SetWrapPosition(int32_t position) { WrapCanvas()->SetPosition(position); }

void MainWindow::SetProxyFile(const QString& path) { setWindowFilePath(path); }

void MainWindow::SetModifiedMark(bool modified) { setWindowModified(modified); }

bool MainWindow::ClosingDocument() {
  try {
    if (!DocumentModule::JobNotSaved) return false;
    // A save that fails has said why; the question comes back with all its choices.
    for (;;) {
      const int answer = Services::messages().choose(
          QStringLiteral("Do you want to save changes to this document ' ") + Title() +
              QStringLiteral(" 'before closing?"),
          QStringLiteral("If you don't save, your changes will be lost. "),
          {QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel")}, 0, 2);
      if (answer == 1) return false;
      if (answer != 0) return true;
      UpdateControltoDictionary();
      if (DocumentModule::TemporaryDocument) {
        if (!DocumentModule::SaveJob()) continue;
        // The copy to the chosen file is checked: a failed one asks again, a cancelled dialog
        // keeps the document.
        if (!DocumentModule::CopyJobtoNewLocation()) {
          DocumentModule::JobNotSaved = true;
          if (DocumentModule::JobDestinationFile.isEmpty()) return true;
          continue;
        }
      } else if (!DocumentModule::SaveJobOfferingSaveAs()) {
        DocumentModule::JobNotSaved = true;
        continue;
      }
      DocumentModule::JobNotSaved = false;
      return false;
    }
  } catch (...) {
    // Nothing is discarded on a failure: the document stays.
    Globals::ReportCaught("MW Engine-002");
    return true;
  }
}

void MainWindow::DoClose(bool quitting, bool newDocument) {
  if (ClosingDocument()) return;
  if (quitting) {
    // The quit that asked carries on; the window closes with it.
    DocumentModule::SafeForQuit = true;
    return;
  }
  DocumentModule::SetDocumentDetailstoNil();
  DocumentModule::JobNotSaved = false;
  ReadyToClose = true;
  DocumentModule::JobOpened = false;
  // In either mode the window stays: without it the program would run on with no menu bar to
  // reach. Close brings a new document; New leaves that to the application's New.
  if (newDocument) {
    ReadyToClose = false;
    DocumentModule::CreateEmptyDocument();
  } else {
    DocumentModule::SafeForQuit = true;
  }
}

bool MainWindow::Event_CancelClose(bool quitting) {
  if (DocumentModule::SafeForQuit) return false;
  if (ReadyToClose) return false;
  DoClose(quitting, false);
  return !DocumentModule::SafeForQuit;
}

bool MainWindow::canClose(bool quitting) {
  const bool agreed = !Event_CancelClose(quitting);
  if (agreed && quitting) close();
  return agreed;
}

void MainWindow::Event_Close() {
  SettingsDict& local = Errors::requireObject(JobGlobals::LocalSettings, "LocalSettings");
  local.set(MainWindowRules::positionKey(Title(), QStringLiteral("Left")), int32_t(x()));
  local.set(MainWindowRules::positionKey(Title(), QStringLiteral("Top")), int32_t(y()));
  DocumentModule::SetDocumentDetailstoNil();
}

void MainWindow::finishClose() {
  if (closed_) return;
  closed_ = true;
  try {
    Event_Close();
  } catch (...) {
    Globals::ReportCaught("Critical Error");
  }
  ControlLifecycle::closeAll(this);
  forgetInstance(this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  try {
    const bool passes = DocumentModule::SafeForQuit || ReadyToClose;
    if (!passes && MainWindowHooks::hooks().requestQuit) {
      // Closing the one window ends the program, after the application's own quit questions.
      event->ignore();
      QMetaObject::invokeMethod(
          this,
          [] {
            if (MainWindowHooks::hooks().requestQuit) MainWindowHooks::hooks().requestQuit();
          },
          Qt::QueuedConnection);
      return;
    }
    if (!passes && Event_CancelClose(false) && !ReadyToClose) {
      event->ignore();
      return;
    }
  } catch (...) {
    Globals::ReportCaught("Critical Error");
    event->ignore();
    return;
  }
  finishClose();
  if (DocumentModule::view() == this) DocumentModule::setView(nullptr);
  event->accept();
  QMainWindow::closeEvent(event);
}
