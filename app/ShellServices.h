#pragma once
// What the application shell calls of the rest of the program during start-up, document hand-over
// and quit. The shell decides the order; each member stands for one routine of another module, so
// tests record the order with a double and the program plugs in the real routines.
#include <QString>
#include <optional>

#include "storage/settings/SettingsDict.h"

// The flags and file the quit work reads (kept by the settings and database modules).
struct QuitInputs {
  bool ResetArabicKalvo = false;
  bool ResetLocalSettings = false;
  bool DeletePrefsonQuit = false;
  QString DeletePrefsonQuitName;
  QString LocalDatabaseFile;  // the local preferences database; empty = none
};

class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // Start-up, in the order the shell calls them.
  virtual void StoreKeyPieces() = 0;  // the stored-data decoder's two key pieces
  virtual void setQuitItemCaption(const QString& caption) = 0;
  virtual void setPreviousInitialDirectory(const QString& folder) = 0;
  virtual void InitializeDictionaries() = 0;
  virtual void hideDeveloperViewItem() = 0;
  virtual bool OpenPreferences() = 0;
  virtual void showSplash() = 0;  // modal; returns when the splash has closed
  virtual bool CheckForCurrentKeyboardLayout() = 0;
  virtual void showKeyboardSelection() = 0;  // the first-run layout choice, modal
  virtual void SetupArabicCodeDicts() = 0;
  virtual void SetKeyboardPreferences() = 0;
  virtual void CreateEmptyDocument() = 0;
  virtual void UpdateDisplay(const QString& text) = 0;
  virtual void focusTypingArea() = 0;
  virtual void ResetUndoEngine() = 0;
  virtual void markDocumentUnchanged() = 0;      // the document's unsaved-changes flag off
  virtual void showKeyboardInstallNotice() = 0;  // Windows mode only, modal

  // Documents and preferences.
  virtual bool JobOpened() = 0;
  // Marks the file as handed over by the desktop and opens it as the current document (the main
  // window may first ask to save a changed document, and the user may cancel).
  virtual void openHandedOverDocument(const QString& path) = 0;
  // The Preferences window, modal; saveGlobally selects the defaults mode (note shown, "Save
  // Settings as Default" hidden). True when it closed with OK.
  virtual bool showPreferencesWindow(bool saveGlobally) = 0;
  // The preferences as the last Preferences window showed them when it opened, written the way
  // its OK writes them: what OK stores when the user changes nothing. None when not known.
  virtual std::optional<SettingsDict> preferencesAsShown() { return std::nullopt; }
  // Starts the hidden, automatic update check in the background.
  virtual void startAutomaticUpdateCheck() = 0;

  // Quit.
  // Asks every window that may refuse (the main window's save question first). False: cancelled.
  virtual bool windowsAgreeToQuit() = 0;
  virtual QuitInputs quitInputs() = 0;
  virtual void quitCancelled() = 0;  // clears the reset flags and what else a quit set up
  virtual void CloseAllDatabases() = 0;
  virtual bool SaveLocalSettings() = 0;
  virtual void exitEventLoop() = 0;
};
